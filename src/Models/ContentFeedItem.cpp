/*
 * Copies a decoded content payload into the model, while the id and the member's flags come from
 * the stored record. The public constructor checks the payload's type and passes it to the
 * protected one, which does all the copying. Types that belong to the payload are converted on the
 * way: URL holders, channels, buttons and the avatar become the model's own types.
 */
#include "Models/ContentFeedItem.h"

#include "Models/ExpectedPayload.h"
#include "Models/FeedItemObject.h"

namespace ferrolin {

namespace {

// A missing holder and a holder that yields no URL both end as no URL, so readers of the model
// cannot tell them apart.
std::optional<QUrl> urlOf(const std::optional<UnvalidatedURL>& holder) {
    return holder ? holder->url() : std::nullopt;
}

} // namespace

// The check runs while the arguments are evaluated, so a wrong payload throws before any field is
// set.
ContentFeedItem::ContentFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item)
    : ContentFeedItem(
          object, expectedPayload<ContentFeedItemDecodable>(item, u"ContentFeedItemDecodable"_qs)) {
}

// The shared flag is true once the record lists one network. The payload's own network list is
// copied below but has no effect on the flag.
ContentFeedItem::ContentFeedItem(const FeedItemObject& object,
                                 const ContentFeedItemDecodable& payload)
    : id_(object.id()), viewed_(object.viewed()), liked_(object.liked()),
      bookmarked_(object.bookmarked()), shared_(!object.sharedSocialNetworks().isEmpty()) {
    backgroundImageUrl = payload.backgroundImageUrl;
    canShare = payload.canShare;
    contentChannelIds = payload.contentChannelIds;
    contentHost = payload.contentHost;
    contentUrl = payload.contentUrl;
    description = payload.description;
    defaultHashtag = payload.defaultHashtag;
    isFeatured = payload.isFeatured;
    internalContent = payload.internalContent;
    internalContentUrl = payload.internalContentUrl;
    externalContentUrl = urlOf(payload.externalContentUrl);
    prepopulatedText = payload.prepopulatedText;
    publishedAt = payload.publishedAt;
    reactionCounts = payload.reactionCounts;
    shareableImageUrl = urlOf(payload.shareableImageUrl);
    sharedToSocialNetworks = payload.sharedToSocialNetworks;
    sourceImageUrl = payload.sourceImageUrl;
    sourceName = payload.sourceName;
    sourceType = payload.sourceType;
    sourceUrl = urlOf(payload.sourceUrl);
    title = payload.title;
    updatedAt = payload.updatedAt;
    for (const ContentFeedItemDecodable::Channel& channel : payload.contentChannels)
        contentChannels.push_back(Channel{channel.id, channel.name});
    for (const ButtonCodable& button : payload.buttons)
        buttons.push_back(Button::fromPayload(button));
    feedItemId = payload.feedItemId;
    if (payload.sourceAvatar)
        sourceAvatar = Avatar{payload.sourceAvatar->color, payload.sourceAvatar->url};
    publicationState = payload.publicationState;
    orientation = payload.orientation;
}

} // namespace ferrolin
