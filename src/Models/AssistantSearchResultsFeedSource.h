// The full list of results behind a view-all link of the assistant's search. The service hands
// over the list's endpoint; pages are asked for by page number rather than by item ids, so the
// source counts the pages itself. Every such list is stored as the one search-results feed:
// opening another list replaces its content with the new list's first page.
#pragma once

#include "Models/FeedSource.h"

namespace ferrolin {

class AssistantSearchResultsFeedSource : public FeedSource {
public:
    /// The list at `endpoint` (as the service sent it, not percent-encoded) in `program`.
    AssistantSearchResultsFeedSource(QString endpoint, std::optional<Program> program);

    /// The endpoint, encoded once, with its own query items followed by "program_id",
    /// "per_page", "page" (from the second page on) and "width". An older-than id asks for the
    /// page after the last one built, none for the first page; its value and the newer-than id
    /// are not used. Throws FeedSourceError invalidPathComponents when the endpoint makes no
    /// URL reference, cantGetUrlFromComponents when the result makes no URL.
    QUrl url(const std::optional<QString>& newerThanId, const std::optional<QString>& olderThanId,
             int pageSize) const override;
    /// A page that did not arrive is asked for again by the next older-page request, rather
    /// than skipped.
    void pageRequestFailed(bool olderPage) const override;

    QString endpoint;
    /// The page number of the last URL built. Only url() and pageRequestFailed() change it,
    /// both on the feed factory's serial queue.
    mutable int currentPage = 1;
};

} // namespace ferrolin
