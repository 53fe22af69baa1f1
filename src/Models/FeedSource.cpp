/*
 * Derives a feed's identifier, request path and page URL from its type, channel, program, advocate
 * and filter. url takes its path from path(), so the exception for a missing advocate id comes out
 * of both. Nothing is cached: as the channel and the other fields are public and mutable, each
 * call reflects their present values.
 */
#include "Models/FeedSource.h"

#include "platform/foundation/URLComponents.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

// Returns string literals, so the text outlives the exception object and nothing here can throw.
const char* FeedSource::FeedSourceError::what() const noexcept {
    switch (kind_) {
    case Kind::invalidAdvocateId:
        return "invalidAdvocateId";
    case Kind::invalidPathComponents:
        return "invalidPathComponents";
    case Kind::cantGetUrlFromComponents:
        return "cantGetUrlFromComponents";
    }
    return "FeedSourceError";
}

FeedSource::FeedSource(FeedType type, std::optional<Channel> channel,
                       std::optional<qint64> advocateId, std::optional<Program> program)
    : type(type), channel(std::move(channel)), program(std::move(program)), advocateId(advocateId) {
}

// A delegating constructor can't initialize members as well, so the filter is set in the body;
// this-> tells the member from the parameter of the same name.
FeedSource::FeedSource(FeedFilter filter, Channel channel, std::optional<Program> program)
    : FeedSource(FeedType::home, std::move(channel), std::nullopt, std::move(program)) {
    this->filter = std::move(filter);
}

QString FeedSource::identifier() const {
    const QString programPart = program ? u"_"_qs + QString::number(program->programId) : QString();
    const QString advocatePart = advocateId ? u"_"_qs + QString::number(*advocateId) : QString();
    // A channel takes precedence over the feed type, and the advocate id is then left out. Channel
    // 12 with filter type "video" in program 7 gives "12_video_7"; without filter and program it
    // is just "12".
    if (channel) {
        const QString filterPart = filter ? u"_"_qs + filter->type : QString();
        return QString::number(channel->id) + filterPart + programPart;
    }
    switch (type) {
    case FeedType::bookmarks:
        // For advocate 5 in program 7 this gives "BookmarksChannelId_5_7".
        return QLatin1String(Constants::bookmarksChannelId) + advocatePart + programPart;
    case FeedType::posts:
        return QLatin1String(Constants::postsChannelId) + advocatePart + programPart;
    case FeedType::submissionSummary:
        return QLatin1String(Constants::summaryChannelId) + programPart;
    // Search results share one identifier, whatever the program or advocate.
    case FeedType::searchResults:
        return QLatin1String(Constants::searchResultChannelId);
    default:
        return QLatin1String(Constants::noChannelId) + programPart;
    }
}

QString FeedSource::path() const {
    switch (type) {
    case FeedType::bookmarks:
    case FeedType::posts:
        if (!advocateId)
            throw FeedSourceError(FeedSourceError::Kind::invalidAdvocateId);
        return u"profiles/"_qs + QString::number(*advocateId) +
               (type == FeedType::bookmarks ? u"/contents/bookmarked"_qs
                                            : u"/contents/submitted"_qs);
    case FeedType::submissionSummary:
        return u"submissions/summary"_qs;
    case FeedType::searchResults:
        return u"feed/search"_qs;
    // Home, single-item and channel feeds share this path; the query sets them apart.
    default:
        return u"feed"_qs;
    }
}

QUrl FeedSource::url(const std::optional<QString>& newerThanId,
                     const std::optional<QString>& olderThanId, int pageSize) const {
    std::optional<foundation::URLComponents> components =
        foundation::URLComponents::fromString(path());
    if (!components)
        qFatal("Correct REST API resource path should be used");
    QList<foundation::URLQueryItem> items;
    if (program)
        items.append({u"program"_qs, program->programIdString()});
    // A home feed can carry a channel for its tab, which shapes the identifier but is not sent.
    if (channel && type != FeedType::home)
        items.append({u"content_channel"_qs, QString::number(channel->id)});
    if (newerThanId)
        items.append({u"newer_than_id"_qs, *newerThanId});
    if (olderThanId)
        items.append({u"older_than_id"_qs, *olderThanId});
    // Zero or a negative size leaves the parameter out of the request.
    if (pageSize > 0)
        items.append({u"page_size"_qs, QString::number(pageSize)});
    // Parameters come from a std::map, so they are appended in key order and the same filter gives
    // the same query each time.
    if (filter) {
        for (const auto& [name, value] : filter->parameters)
            items.append({name, value});
    }
    items.append({u"width"_qs, QString::number(ui::Screen::current().nativeWidth)});
    components->setQueryItems(items);
    const std::optional<QUrl> url = components->url();
    if (!url)
        qFatal("Failed to build API URL");
    return *url;
}

} // namespace ferrolin
