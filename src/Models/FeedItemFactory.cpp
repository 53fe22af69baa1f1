/*
 * Picks the model class for a feed element's kind and builds the model from the stored record and
 * the decoded element. The choice and the construction are separate: feedItemType only returns a
 * function pointer, and makeFeedItem calls it at once. An exception from a model's constructor
 * passes through to the caller.
 */
#include "Models/FeedItemFactory.h"

#include "Models/CallToActionFeedItem.h"
#include "Models/CarouselFeedItem.h"
#include "Models/MessageContentFeedItem.h"
#include "Models/OnboardingFeedItem.h"
#include "Models/QuestionFeedItem.h"
#include "Models/VideoContentFeedItem.h"
#include "Models/WelcomeVideoFeedItem.h"

namespace ferrolin {

namespace {

// Each instantiation has the FeedItemFactory signature, so its address can be returned as one.
// Model must derive from FeedItem and be constructible from these two arguments.
template <typename Model>
std::shared_ptr<FeedItem> build(const FeedItemObject& object, const AnyFeedItemDecodable& item) {
    return std::make_shared<Model>(object, item);
}

} // namespace

FeedItemFactory feedItemType(FeedItemTypeDecodable type) {
    switch (type) {
    case FeedItemTypeDecodable::question:
        return build<QuestionFeedItem>;
    case FeedItemTypeDecodable::onboarding:
        return build<OnboardingFeedItem>;
    case FeedItemTypeDecodable::welcomeVideo:
        return build<WelcomeVideoFeedItem>;
    case FeedItemTypeDecodable::content:
    case FeedItemTypeDecodable::imageContent:
        return build<ContentFeedItem>;
    case FeedItemTypeDecodable::videoContent:
        return build<VideoContentFeedItem>;
    case FeedItemTypeDecodable::messageContent:
        return build<MessageContentFeedItem>;
    case FeedItemTypeDecodable::cta:
        return build<CallToActionFeedItem>;
    case FeedItemTypeDecodable::carousel:
        return build<CarouselFeedItem>;
    }
    // Every kind has a case above; a value outside the enumeration gets the content model,
    // which refuses any payload that is not content.
    return build<ContentFeedItem>;
}

// An element whose type is videoContent, for example, goes through build<VideoContentFeedItem>.
std::shared_ptr<FeedItem> makeFeedItem(const FeedItemObject& object,
                                       const AnyFeedItemDecodable& item) {
    return feedItemType(item.type)(object, item);
}

} // namespace ferrolin
