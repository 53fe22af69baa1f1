/*
 * Sets up a feed screen for one state of the member's posts. The feed source is built from the
 * state and the session's program at construction, and the base feed controller does the rest;
 * appearing also adjusts the navigation bar, if there is one.
 */
#include "Controllers/Submission/SubmissionSummaryPostsViewController.h"

#include "Lib/SessionCache.h"
#include "Models/SubmissionSummaryFeedSource.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

SubmissionSummaryPostsViewController::SubmissionSummaryPostsViewController(
    SubmissionSummaryContentState state, std::shared_ptr<ZRFeedAPIFactory> factory)
    : FeedViewController(std::make_shared<SubmissionSummaryFeedSource>(
                             state, SessionCache::sharedInstance().program()),
                         std::move(factory)) {
    // The qualified name picks the namespace's function, even where the class has a title of its
    // own.
    setTitle(ferrolin::title(state));
}

void SubmissionSummaryPostsViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        navigation->navigationBar()->setTranslucent(false);
        navigation->setNavigationBarHidden(false, animated);
    }
}

} // namespace ferrolin
