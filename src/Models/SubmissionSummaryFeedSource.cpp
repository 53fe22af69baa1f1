/*
 * Lets the base feed source produce the identifier and the paged URL, then adds the raw word of
 * the state to each.
 */
#include "Models/SubmissionSummaryFeedSource.h"

#include "platform/foundation/URLComponents.h"

namespace ferrolin {

SubmissionSummaryFeedSource::SubmissionSummaryFeedSource(SubmissionSummaryContentState state,
                                                         std::optional<Program> program)
    : FeedSource(FeedType::submissionSummary, std::nullopt, std::nullopt, std::move(program)),
      state(state) {}

QString SubmissionSummaryFeedSource::identifier() const {
    // Stored feeds are found by this text, so changing a raw word would leave the feeds stored
    // under the old one unreachable.
    return FeedSource::identifier() + u'_' + rawValue(state);
}

QUrl SubmissionSummaryFeedSource::url(const std::optional<QString>& newerThanId,
                                      const std::optional<QString>& olderThanId,
                                      int pageSize) const {
    const QUrl base = FeedSource::url(newerThanId, olderThanId, pageSize);
    std::optional<foundation::URLComponents> components = foundation::URLComponents::fromURL(base);
    if (!components)
        return base;
    // Editing the path rather than the URL's text keeps the word ahead of a query: "/a?b=1"
    // becomes "/a/pending?b=1".
    components->setPath(components->path() + u'/' + rawValue(state));
    return components->url().value_or(base);
}

} // namespace ferrolin
