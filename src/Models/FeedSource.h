// One feed that the service pages through: a program's home feed, a channel's feed, a member's
// bookmarks or posts, the submission summary, search results.
//
// Its identifier names the stored feed and joins concurrent requests for the same feed; its
// URL (relative to the versioned API base) asks for one page. Both are derived afresh on every
// read. Everything but the channel is fixed at creation.
#pragma once

#include "Models/Channel.h"
#include "Models/FeedFilter.h"
#include "Models/Program.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <optional>

namespace ferrolin {

enum class FeedType : int {
    home = 0,
    singleItem = 1,
    channel = 2,
    bookmarks = 3,
    posts = 4,
    submissionSummary = 5,
    searchResults = 6,
};

class FeedSource {
public:
    struct Constants {
        static constexpr const char* bookmarksChannelId = "BookmarksChannelId";
        static constexpr const char* postsChannelId = "PostsChannelId";
        static constexpr const char* summaryChannelId = "SummaryChannelId";
        static constexpr const char* searchResultChannelId = "inMemorySearchResultChannelId";
        static constexpr const char* noChannelId = "FeedSourceNoChannelID";
    };

    class FeedSourceError : public std::exception {
    public:
        enum class Kind { invalidAdvocateId, invalidPathComponents, cantGetUrlFromComponents };
        explicit FeedSourceError(Kind kind) : kind_(kind) {}
        Kind kind() const { return kind_; }
        const char* what() const noexcept override;

    private:
        Kind kind_;
    };

    /// A feed of `program` (the session's current one in the app), without a filter.
    FeedSource(FeedType type, std::optional<Channel> channel, std::optional<qint64> advocateId,
               std::optional<Program> program);
    /// A tab page of the home feed: `filter` on `channel`, in `program`.
    FeedSource(FeedFilter filter, Channel channel, std::optional<Program> program);
    virtual ~FeedSource() = default;

    /// The channel's name, or "" without a channel.
    QString channelName() const { return channel ? channel->name : QString(); }
    bool isChannelFeed() const { return type == FeedType::channel; }

    virtual QString identifier() const;
    /// The request path: "feed", "profiles/<advocate>/contents/bookmarked", ...; throws
    /// FeedSourceError invalidAdvocateId for bookmarks and posts without an advocate id.
    QString path() const;
    /// The relative URL of one page: the path with "program", "content_channel",
    /// "newer_than_id", "older_than_id", "page_size", the filter's parameters and "width", in
    /// that order, each when it applies.
    virtual QUrl url(const std::optional<QString>& newerThanId,
                     const std::optional<QString>& olderThanId, int pageSize) const;
    /// Told by the feed factory, on the queue where it builds URLs, that the request it built
    /// a URL for brought no usable page (`olderPage`: the request asked for older items).
    /// Sources that count their pages themselves step back; the others keep no paging state.
    virtual void pageRequestFailed(bool /*olderPage*/) const {}

    FeedType type;
    std::optional<Channel> channel;
    std::optional<Program> program;
    std::optional<qint64> advocateId;
    std::optional<FeedFilter> filter;
};

} // namespace ferrolin
