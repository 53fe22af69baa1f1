/*
 * Builds the feed screen for one list endpoint and the session's current program, shows the
 * navigation bar each time the screen is about to appear, and deletes the stored feed source once
 * the screen has lost its parent.
 */
#include "Modules/Assistant/AssistantSearchResultsFeedViewController.h"

#include "API/APIClientUnversioned.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/AssistantSearchResultsFeedSource.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

namespace {

// Storage is a singleton owned elsewhere, so its pointer is wrapped by the aliasing constructor
// over an empty owner: the shared_ptr counts no use and never deletes it.
std::shared_ptr<ZRFeedAPIFactory> searchResultsFeedFactory() {
    return std::make_shared<ZRFeedAPIFactory>(
        APIClientUnversioned::shared(),
        std::shared_ptr<StorageProtocol>(std::shared_ptr<void>(), &Storage::shared()),
        ZRAnalytics::shared(), NonFatalErrorLog::shared());
}

} // namespace

AssistantSearchResultsFeedViewController::AssistantSearchResultsFeedViewController(
    const std::optional<QString>& title, const QString& endpoint)
    : FeedViewController(std::make_shared<AssistantSearchResultsFeedSource>(
                             endpoint, SessionCache::sharedInstance().program()),
                         searchResultsFeedFactory()) {
    if (title)
        setTitle(*title);
}

void AssistantSearchResultsFeedViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void AssistantSearchResultsFeedViewController::didMoveToParentViewController(
    ui::ViewController* parent) {
    FeedViewController::didMoveToParentViewController(parent);
    // A null parent means that the screen was taken out of its container. A screen pushed on top
    // leaves the parent as it is, so the list is kept for the way back.
    if (!parent) {
        try {
            Storage::shared().deleteFeedSource(feedSource()->identifier());
        } catch (...) {
            // A list that cannot be emptied is replaced by the next list's first page.
        }
    }
}

} // namespace ferrolin
