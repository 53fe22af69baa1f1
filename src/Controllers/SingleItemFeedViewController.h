// One item opened from a link or a notification, shown as a one-card feed. When the item
// cannot be fetched the screen says that the post is not available.
#pragma once

#include "Controllers/Feed/FeedViewController.h"

namespace ferrolin {

class SingleItemFeedViewController : public FeedViewController {
    Q_OBJECT
public:
    /// `factory`: the feed fetch factory.
    SingleItemFeedViewController(qint64 programId, qint64 itemId,
                                 std::optional<QString> campaignToken,
                                 std::optional<QString> location, bool isContentId,
                                 std::shared_ptr<ZRFeedAPIFactory> factory);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
};

} // namespace ferrolin
