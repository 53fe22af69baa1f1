/*
 * Holds the one list that ties a card class name to its registration and its height function, and
 * finds an entry by name. The list is built on first use and never changes afterwards.
 */
#include "Controllers/Feed/FeedCardClasses.h"

#include "Views/CallToActionCard.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/ImageContentCard.h"
#include "Views/LandscapeContentCard.h"
#include "Views/PortraitContentCard.h"
#include "Views/VideoContentCard.h"
#include "Views/ZRFeedEmptyCard.h"
#include "Views/ZRFeedQuestionCard.h"

namespace ferrolin {

const std::vector<FeedCardClass>& feedCardClasses() {
    static const std::vector<FeedCardClass> classes{
        FeedCardClass::of<LandscapeContentCard>(), FeedCardClass::of<PortraitContentCard>(),
        FeedCardClass::of<VideoContentCard>(),     FeedCardClass::of<ImageContentCard>(),
        FeedCardClass::of<ZRFeedQuestionCard>(),   FeedCardClass::of<ZRFeedEmptyCard>(),
        FeedCardClass::of<CallToActionCard>(),     FeedCardClass::of<CarouselPromotedFeedCard>(),
    };
    return classes;
}

// The result points into the static list, so it stays good for the rest of the run and must not be
// deleted. Null is a normal answer: FeedController drops items on it.
const FeedCardClass* feedCardClass(const QString& name) {
    for (const FeedCardClass& cardClass : feedCardClasses()) {
        if (cardClass.name == name)
            return &cardClass;
    }
    return nullptr;
}

} // namespace ferrolin
