// The posts one member submitted, as a feed.
#pragma once

#include "Controllers/Feed/FeedViewController.h"

namespace ferrolin {

class PostsViewController : public FeedViewController {
    Q_OBJECT
public:
    /// `factory`: the feed fetch factory.
    PostsViewController(qint64 profileId, std::shared_ptr<ZRFeedAPIFactory> factory);

    void viewWillAppear(bool animated) override;
};

} // namespace ferrolin
