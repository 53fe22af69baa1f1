/*
 * Shows a feed of type posts for the given profile id, with the program taken from the shared
 * session once, at construction. Each appearance brings the navigation bar back, after the base
 * class has done its part.
 */
#include "Controllers/PostsViewController.h"

#include "Lib/SessionCache.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

PostsViewController::PostsViewController(qint64 profileId,
                                         std::shared_ptr<ZRFeedAPIFactory> factory)
    : FeedViewController(std::make_shared<FeedSource>(FeedType::posts, std::nullopt, profileId,
                                                      SessionCache::sharedInstance().program()),
                         std::move(factory)) {}

void PostsViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

} // namespace ferrolin
