// The full list of the member's own posts in one state: an ordinary feed screen over the
// state's summary feed, titled after the state. The submit tab's landing stores its short
// lists under the same feeds, so the list opens filled and then refreshes.
//
// The landing hides the navigation bar; this screen shows it (opaque) for its title and the way
// back.
#pragma once

#include "Controllers/Feed/FeedViewController.h"
#include "Models/SubmissionSummaryContentState.h"

namespace ferrolin {

class SubmissionSummaryPostsViewController : public FeedViewController {
    Q_OBJECT
public:
    /// The current program's posts in `state`, through the feed fetch factory `factory`.
    SubmissionSummaryPostsViewController(SubmissionSummaryContentState state,
                                         std::shared_ptr<ZRFeedAPIFactory> factory);

    void viewWillAppear(bool animated) override;
};

} // namespace ferrolin
