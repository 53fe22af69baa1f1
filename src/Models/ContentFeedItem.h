// The typed model of a content element, built from its stored record and its decoded element.
//
// The member's flags always come from the stored record, which other code updates when the
// member reacts; the element's own flags are not used. Everything else is copied from the
// content payload. Nothing changes after construction.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/Button.h"
#include "Models/ContentFeedItemDecodable.h"
#include "Models/FeedItem.h"

#include "platform/ui/Color.h"

namespace ferrolin {

class FeedItemObject;

class ContentFeedItem : public ContentItem {
public:
    struct Channel {
        qint64 id = 0;
        QString name;
        bool operator==(const Channel&) const = default;
    };
    struct Avatar {
        ui::Color color;
        std::optional<QUrl> url;
    };

    /// Throws ModelError when the element's payload is not a content payload (a video or
    /// message payload is one).
    ContentFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item);

    qint64 id() const override { return id_; }
    bool viewed() const override { return viewed_; }
    bool liked() const override { return liked_; }
    bool bookmarked() const override { return bookmarked_; }
    /// Whether the member shared the item to at least one network.
    bool shared() const override { return shared_; }

    std::optional<QUrl> backgroundImageUrl;
    bool canShare = false;
    QStringList contentChannelIds;
    QString contentHost;
    std::optional<QUrl> contentUrl;
    std::optional<QString> description;
    std::optional<QString> defaultHashtag;
    bool isFeatured = false;
    std::optional<QString> internalContent;
    std::optional<QUrl> internalContentUrl;
    std::optional<QUrl> externalContentUrl;
    QString prepopulatedText;
    std::optional<QDateTime> publishedAt;
    std::map<QString, std::optional<qint64>> reactionCounts;
    std::optional<QUrl> shareableImageUrl;
    QStringList sharedToSocialNetworks;
    std::optional<QUrl> sourceImageUrl;
    std::optional<QString> sourceName;
    std::optional<QString> sourceType;
    std::optional<QUrl> sourceUrl;
    std::optional<QString> title;
    std::optional<QDateTime> updatedAt;
    std::vector<Channel> contentChannels;
    std::vector<Button> buttons;
    std::optional<qint64> feedItemId;
    std::optional<Avatar> sourceAvatar;
    PublicationState publicationState = PublicationState::draft;
    ContentOrientation orientation = ContentOrientation::landscape;

protected:
    /// For subclasses that have checked the payload's type themselves.
    ContentFeedItem(const FeedItemObject& object, const ContentFeedItemDecodable& payload);

private:
    qint64 id_ = 0;
    bool viewed_ = false;
    bool liked_ = false;
    bool bookmarked_ = false;
    bool shared_ = false;
};

} // namespace ferrolin
