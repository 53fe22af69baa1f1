/*
 * Turns one feed element into its kind and a shared, read-only payload. The kind is read first
 * because it chooses the payload type, and that type then sees nothing but the "attributes"
 * member. Errors thrown while decoding are not caught here, so they end the whole element.
 */
#include "Models/AnyFeedItemDecodable.h"

#include "Models/CallToActionFeedItemDecodable.h"
#include "Models/CarouselFeedItemDecodable.h"
#include "Models/MessageContentFeedItemDecodable.h"
#include "Models/OnboardingFeedItemDecodable.h"
#include "Models/VideoContentFeedItemDecodable.h"
#include "Models/WelcomeVideoFeedItemDecodable.h"

namespace ferrolin {

namespace {

// Wraps the payload types whose decode returns a plain value; the other kinds in the switch return
// the result of their own decode directly.
template <typename T>
std::shared_ptr<const FeedItemDecodable> value(const coding::Decoder& decoder) {
    return std::make_shared<const T>(T::decode(decoder));
}

} // namespace

std::shared_ptr<const FeedItemDecodable> decodePayload(FeedItemTypeDecodable type,
                                                       const coding::Decoder& attributes) {
    switch (type) {
    case FeedItemTypeDecodable::question:
        return value<QuestionFeedItemDecodable>(attributes);
    case FeedItemTypeDecodable::onboarding:
        return value<OnboardingFeedItemDecodable>(attributes);
    case FeedItemTypeDecodable::welcomeVideo:
        return value<WelcomeVideoFeedItemDecodable>(attributes);
    // The shared decoder is not told which of the two kinds it reads; the type kept beside the
    // payload in AnyFeedItemDecodable preserves the difference.
    case FeedItemTypeDecodable::content:
    case FeedItemTypeDecodable::imageContent:
        return ContentFeedItemDecodable::decode(attributes);
    case FeedItemTypeDecodable::videoContent:
        return VideoContentFeedItemDecodable::decode(attributes);
    case FeedItemTypeDecodable::messageContent:
        return MessageContentFeedItemDecodable::decode(attributes);
    case FeedItemTypeDecodable::cta:
        return value<CallToActionFeedItemDecodable>(attributes);
    case FeedItemTypeDecodable::carousel:
        return value<CarouselFeedItemDecodable>(attributes);
    }
    // Reached when no case matches. Without a default label, a compiler can warn about a kind that
    // has no case.
    return nullptr;
}

AnyFeedItemDecodable AnyFeedItemDecodable::decode(const coding::Decoder& decoder) {
    const FeedItemTypeDecodable type = decoder.decode<FeedItemTypeDecodable>(u"type"_qs);
    const coding::Decoder attributes = decoder.member(u"attributes"_qs);
    attributes.decodeAs<QJsonValue>(); // null attributes fail as a missing value
    return AnyFeedItemDecodable{type, decodePayload(type, attributes)};
}

} // namespace ferrolin
