/*
 * Builds a feed whose source is a single item, for the program held by the session cache at
 * construction, and leaves fetching and display to the base feed controller. Both overrides run
 * the base version first, then adjust the error view and the navigation bar.
 */
#include "Controllers/SingleItemFeedViewController.h"

#include "Lib/SessionCache.h"
#include "Models/SingleItemFeedSource.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

SingleItemFeedViewController::SingleItemFeedViewController(
    qint64 programId, qint64 itemId, std::optional<QString> campaignToken,
    std::optional<QString> location, bool isContentId, std::shared_ptr<ZRFeedAPIFactory> factory)
    : FeedViewController(std::make_shared<SingleItemFeedSource>(
                             programId, itemId, std::move(campaignToken), std::move(location),
                             isContentId, SessionCache::sharedInstance().program()),
                         std::move(factory)) {}

void SingleItemFeedViewController::viewDidLoad() {
    FeedViewController::viewDidLoad();
    // Set after the base has loaded, so that nothing set up in that call replaces this text.
    networkErrorView()->setConfig(EmptyFeedViewConfig::singleItemUnavailable());
}

void SingleItemFeedViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

} // namespace ferrolin
