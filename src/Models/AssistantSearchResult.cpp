/*
 * Turns a stored search result into its display value. A known kind and a usable deeplink are
 * required, since without either there is no result; the other texts are optional, and a bad image
 * address costs only the image.
 */
#include "Models/AssistantSearchResult.h"

#include "Extensions/ColorPalette.h"

namespace ferrolin {

std::optional<QUrl> AssistantSearchResult::urlOf(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    // Strict parsing refuses a malformed address instead of repairing it: a raw space in the path
    // is enough to make it invalid.
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<AssistantSearchResult>
AssistantSearchResult::fromObject(const AssistantSearchResultObject& object) {
    // One read of the record: a carousel may hold a thousand results.
    const QHash<QString, QVariant> values = object.object().values();
    const auto optionalText = [&values](const QString& property) {
        return RecordObject::optionalString(values, property);
    };
    const std::optional<AssistantSearchResultType> type =
        fromRawValue<AssistantSearchResultType>(values.value(u"type"_qs).toString());
    // An absent value arrives here as an empty text, not as nothing, and the empty check in urlOf
    // covers it.
    const std::optional<QUrl> deeplink = urlOf(values.value(u"deeplink"_qs).toString());
    if (!type || !deeplink)
        return std::nullopt;
    const std::optional<QString> color = optionalText(u"backgroundColor"_qs);
    // The fields are filled by position. The palette's default background applies only when no
    // colour is stored.
    return AssistantSearchResult{values.value(u"id"_qs).toString(),
                                 *type,
                                 optionalText(u"title"_qs),
                                 optionalText(u"resultDescription"_qs),
                                 urlOf(optionalText(u"image"_qs)),
                                 *deeplink,
                                 color ? ColorPalette::fromHex(*color)
                                       : ColorPalette::searchResultBackground};
}

} // namespace ferrolin
