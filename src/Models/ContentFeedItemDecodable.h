// The payload of a content element ("content" and "content_image"), and the base of the video
// and message payloads.
//
// Decoding is all or nothing: a required member that is missing, null or of another JSON type,
// a strict URL that does not parse, a date in another format or an unknown orientation or
// publication state fails the element. Optional members may be missing or null.
#pragma once

#include "Extensions/UnvalidatedURL.h"
#include "Models/AvatarDecodable.h"
#include "Models/ButtonCodable.h"
#include "Models/ContentOrientation.h"
#include "Models/FeedItemDecodable.h"
#include "Models/PublicationState.h"
#include "platform/coding/Decoder.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ContentFeedItemDecodable : public FeedItemDecodable {
public:
    /// One channel the item is published in.
    struct Channel {
        qint64 id = 0;
        QString name;
        static Channel decode(const coding::Decoder& decoder);
    };

    static std::shared_ptr<ContentFeedItemDecodable> decode(const coding::Decoder& decoder);

    qint64 id() const override { return id_; }
    QString typeName() const override { return u"ContentFeedItemDecodable"_qs; }

    bool liked = false;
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
    bool bookmarked = false;
    std::optional<UnvalidatedURL> externalContentUrl;
    QString prepopulatedText;
    std::optional<QDateTime> publishedAt;
    /// Counts by reaction name; "likes" is the like count. A count may be null.
    std::map<QString, std::optional<qint64>> reactionCounts;
    std::optional<UnvalidatedURL> shareableImageUrl;
    QStringList sharedToSocialNetworks;
    std::optional<QUrl> sourceImageUrl;
    std::optional<QString> sourceName;
    std::optional<QString> sourceType;
    std::optional<UnvalidatedURL> sourceUrl;
    std::optional<QString> title;
    std::optional<QDateTime> updatedAt;
    std::vector<Channel> contentChannels;
    bool viewed = false;
    std::vector<ButtonCodable> buttons;
    ContentOrientation orientation = ContentOrientation::landscape;
    std::optional<qint64> feedItemId;
    std::optional<AvatarDecodable> sourceAvatar;
    PublicationState publicationState = PublicationState::draft;

protected:
    ContentFeedItemDecodable() = default;
    /// Reads the content members, in order, from the same "attributes" object.
    void decodeContent(const coding::Decoder& decoder);

private:
    qint64 id_ = 0;
};

} // namespace ferrolin
