#include "Controllers/Feed/FeedCardClasses.h"

#include "Views/CallToActionCard.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/ImageContentCard.h"
#include "Views/LandscapeContentCard.h"
#include "Views/MessageContentCard.h"
#include "Views/NativeVideoContentCard.h"
#include "Views/PortraitContentCard.h"
#include "Views/VideoContentCard.h"
#include "Views/ZRFeedEmptyCard.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRFeedVideoCard.h"

namespace ferrolin {

const std::vector<FeedCardClass>& feedCardClasses() {
    static const std::vector<FeedCardClass> classes{
        FeedCardClass::of<LandscapeContentCard>(), FeedCardClass::of<PortraitContentCard>(),
        FeedCardClass::of<VideoContentCard>(),     FeedCardClass::of<NativeVideoContentCard>(),
        FeedCardClass::of<ImageContentCard>(),     FeedCardClass::of<MessageContentCard>(),
        FeedCardClass::of<ZRFeedOnboardingCard>(), FeedCardClass::of<ZRFeedQuestionCard>(),
        FeedCardClass::of<ZRFeedVideoCard>(),      FeedCardClass::of<ZRFeedEmptyCard>(),
        FeedCardClass::of<CallToActionCard>(),     FeedCardClass::of<CarouselPromotedFeedCard>(),
    };
    return classes;
}

const FeedCardClass* feedCardClass(const QString& name) {
    for (const FeedCardClass& cardClass : feedCardClasses()) {
        if (cardClass.name == name)
            return &cardClass;
    }
    return nullptr;
}

} // namespace ferrolin
