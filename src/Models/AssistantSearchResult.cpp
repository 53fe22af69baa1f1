#include "Models/AssistantSearchResult.h"

#include "Extensions/ColorPalette.h"

namespace ferrolin {

std::optional<QUrl> AssistantSearchResult::urlOf(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<AssistantSearchResult>
AssistantSearchResult::fromObject(const AssistantSearchResultObject& object) {
    const std::optional<AssistantSearchResultType> type =
        fromRawValue<AssistantSearchResultType>(object.type());
    const std::optional<QUrl> deeplink = urlOf(object.deeplink());
    if (!type || !deeplink)
        return std::nullopt;
    const std::optional<QString> color = object.backgroundColor();
    return AssistantSearchResult{object.id(),
                                 *type,
                                 object.title(),
                                 object.resultDescription(),
                                 urlOf(object.image()),
                                 *deeplink,
                                 color ? ColorPalette::fromHex(*color)
                                       : ColorPalette::searchResultBackground};
}

} // namespace ferrolin
