// What a feed's data controller tells its screen about scrolling, which decides about paging,
// card-view analytics and the bars.
#pragma once

#include <QPointF>

namespace ferrolin {

class FeedControllerDelegate {
public:
    virtual ~FeedControllerDelegate() = default;
    /// Scrolling came to rest: report the cards wholly on screen.
    virtual void logCardViewMetrics() = 0;
    /// The finger moved towards older items and scrolling came to rest.
    virtual void checkAndAddOlderFeedItems() = 0;
    /// The finger lifted with `velocity` (points per millisecond).
    virtual void scrollViewWillEndDraggingWithVelocity(const QPointF& velocity) = 0;
    virtual void scrollViewDidScrollToTop() = 0;
    /// Every change of the table's content offset; by default nothing.
    virtual void contentOffsetChanged(const QPointF& offset) { (void)offset; }
};

} // namespace ferrolin
