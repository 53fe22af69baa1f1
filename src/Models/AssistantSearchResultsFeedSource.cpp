/*
 * Builds the page URLs of a list whose pages are numbered. url() encodes the endpoint, splits it
 * into components, appends its query items and joins the parts again, throwing when a step gives
 * no value. It also moves currentPage, so a call counts as a page request; pageRequestFailed()
 * takes that step back and has to run before the next url() call.
 */
#include "Models/AssistantSearchResultsFeedSource.h"

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLComponents.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

AssistantSearchResultsFeedSource::AssistantSearchResultsFeedSource(QString endpoint,
                                                                   std::optional<Program> program)
    : FeedSource(FeedType::searchResults, std::nullopt, std::nullopt, std::move(program)),
      endpoint(std::move(endpoint)) {}

QUrl AssistantSearchResultsFeedSource::url(const std::optional<QString>&,
                                           const std::optional<QString>& olderThanId,
                                           int pageSize) const {
    using Kind = FeedSourceError::Kind;
    const std::optional<QString> encoded =
        foundation::PercentEncoding::adding(endpoint, foundation::URLCharacterSet::urlQueryAllowed);
    if (!encoded)
        throw FeedSourceError(Kind::invalidPathComponents);
    std::optional<foundation::URLComponents> components =
        foundation::URLComponents::fromString(*encoded);
    if (!components)
        throw FeedSourceError(Kind::invalidPathComponents);

    QList<foundation::URLQueryItem> items =
        components->queryItems().value_or(QList<foundation::URLQueryItem>());
    if (program)
        items.append({u"program_id"_qs, QString::number(program->programId)});
    // A page size of zero or less sends no "per_page" at all.
    if (pageSize > 0)
        items.append({u"per_page"_qs, QString::number(pageSize)});
    // A first call without an older-than id and two calls with one give pages 1, 2 and 3.
    currentPage = olderThanId ? currentPage + 1 : 1;
    if (currentPage > 1)
        items.append({u"page"_qs, QString::number(currentPage)});
    items.append({u"width"_qs, QString::number(ui::Screen::current().nativeWidth)});
    components->setQueryItems(items);

    const std::optional<QUrl> url = components->url();
    if (!url)
        throw FeedSourceError(Kind::cantGetUrlFromComponents);
    return *url;
}

void AssistantSearchResultsFeedSource::pageRequestFailed(bool olderPage) const {
    // If page 3 fails, the count returns to 2 and the next older-page request builds 3 again. A
    // failed first page needs no step back, since asking for it sets 1 anyway.
    if (olderPage && currentPage > 1)
        --currentPage;
}

} // namespace ferrolin
