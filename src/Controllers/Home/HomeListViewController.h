// One page of the home tab: the feed screen of one feed filter, its table 16 points below the
// top, hiding the navigation bar after a fast drag towards later items and showing it again
// after a fast drag back.
#pragma once

#include "Controllers/Feed/FeedViewController.h"

namespace ferrolin {

class HomeListViewController : public FeedViewController {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double tableTopInset = 16;
        /// Drags that end slower than this (points per millisecond) leave the bar alone.
        static constexpr double barVelocity = 0.5;
    };

    using FeedViewController::FeedViewController;

    void viewDidLoad() override;
    void scrollViewWillEndDraggingWithVelocity(const QPointF& velocity) override;
    void scrollViewDidScrollToTop() override {}
};

} // namespace ferrolin
