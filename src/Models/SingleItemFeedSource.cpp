/*
 * Gives the feed of a single item its identifier and its request address. The address is the base
 * class's URL with the item's path added.
 */
#include "Models/SingleItemFeedSource.h"

#include "platform/foundation/URLComponents.h"

namespace ferrolin {

SingleItemFeedSource::SingleItemFeedSource(qint64 programId, qint64 itemId,
                                           std::optional<QString> campaignToken,
                                           std::optional<QString> location, bool isContentId,
                                           std::optional<Program> program)
    : FeedSource(FeedType::singleItem, std::nullopt, std::nullopt, std::move(program)),
      programId(programId), itemId(itemId), isContentId(isContentId),
      campaignToken(std::move(campaignToken)), location(std::move(location)) {}

// Program 7 and item 42 give "SingleItemFeedId_7_42".
QString SingleItemFeedSource::identifier() const {
    return QLatin1String(Constants::singleItemFeedId) + u'_' + QString::number(programId) + u'_' +
           QString::number(itemId);
}

QUrl SingleItemFeedSource::url(const std::optional<QString>&, const std::optional<QString>&,
                               int) const {
    // The qualified call is needed: an unqualified one would enter this override again without
    // end.
    const QUrl base = FeedSource::url(std::nullopt, std::nullopt, 0);
    std::optional<foundation::URLComponents> components = foundation::URLComponents::fromURL(base);
    if (!components)
        return base;
    // For item 42 this adds "/42" to the base path, and "/42/show_contents" when the number is a
    // content id.
    QString path = components->path() + u'/' + QString::number(itemId);
    if (isContentId)
        path += u"/show_contents"_qs;
    components->setPath(path);
    // If the parts do not form a URL, the base URL is returned, which lacks the item id.
    return components->url().value_or(base);
}

} // namespace ferrolin
