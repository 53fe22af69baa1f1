// The ring of the activity indicator: its measures, which side of the circle the band covers,
// starting and stopping, and a render of the feed footer's 20 x 50 indicator.
#include "AlertTestSupport.h"

#include "Views/ZRActivityIndicatorView.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using ferrolin::ZRActivityIndicatorView;

namespace {

TEST(ActivityIndicatorViewTest, RingMeasuresFollowTheViewSize) {
    using Ring = ZRActivityIndicatorView::RingGeometry;
    // The odd width of 25 shows the rounding: half of it is 12.5 but the second value is 12, while
    // the center stays at 12.5. The first value is the width divided by ten, passed in below: 2
    // and 2.5.
    const std::vector<std::pair<QSizeF, Ring>> cases = {
        {QSizeF(20, 50), Ring{2, 10, 8, 9, 1, QPointF(10, 25)}},
        {QSizeF(25, 25), Ring{2.5, 12, 9, 10, 1.25, QPointF(12.5, 12.5)}},
    };
    for (const auto& [size, expected] : cases) {
        SCOPED_TRACE(size.width());
        EXPECT_EQ(ZRActivityIndicatorView::ringGeometry(size, size.width() / 10), expected);
    }
}

TEST(ActivityIndicatorViewTest, BandCoversThreeQuartersClockwiseFromItsStart) {
    ZRActivityIndicatorView indicator(QRectF(0, 0, 20, 50));
    const QPainterPath& band = indicator.mask();
    const QPointF center(10, 25);
    auto at = [&](double angle) {
        // Radius 9 lies midway between the ring's 8 and 10, so a probe depends on its angle alone.
        // Since y grows downwards, angle 1.6 lands near (10, 34), below the center.
        return QPointF(center.x() + 9 * std::cos(angle), center.y() + 9 * std::sin(angle));
    };
    // Angles grow clockwise on screen; the band runs from 0.2 to about 4.91 radians.
    for (const double inside : {0.5, 1.6, 3.1, 4.6})
        EXPECT_TRUE(band.contains(at(inside))) << inside;
    // The gap runs from about 4.91 to 0.2 plus a full turn, about 6.48, so both angles fall well
    // inside it.
    for (const double outside : {5.3, 5.8})
        EXPECT_FALSE(band.contains(at(outside))) << outside;
    EXPECT_FALSE(band.contains(center));
    // Straight down is about 1.57 radians, inside the band's sweep, so it is the radius that
    // excludes this point.
    EXPECT_FALSE(band.contains(QPointF(10, 25 + 10.5))); // beyond the outer radius
}

TEST(ActivityIndicatorViewTest, StartsOnceStopsAndHides) {
    ZRActivityIndicatorView indicator(QRectF(0, 0, 20, 50));
    EXPECT_TRUE(indicator.isHidden());
    EXPECT_FALSE(indicator.isAnimating());

    indicator.stopAnimating(); // never started: simply hidden
    EXPECT_TRUE(indicator.isHidden());

    indicator.startAnimating();
    indicator.startAnimating();
    EXPECT_FALSE(indicator.isHidden());
    EXPECT_TRUE(indicator.isAnimating());
    EXPECT_TRUE(indicator.isSpinning());

    // One stop must end two starts, so starts are not counted.
    indicator.stopAnimating();
    EXPECT_TRUE(indicator.isHidden());
    EXPECT_FALSE(indicator.isAnimating());
    EXPECT_FALSE(indicator.isSpinning());
}

TEST(ActivityIndicatorViewTest, ResizingKeepsTheRingAsBuilt) {
    ZRActivityIndicatorView indicator(QRectF(0, 0, 20, 50));
    const QRectF before = indicator.mask().boundingRect();
    indicator.setFrame(QRectF(0, 0, 100, 100));
    // A ring rebuilt for 100 x 100 would have a far larger bounding box.
    EXPECT_EQ(indicator.mask().boundingRect(), before);
}

TEST(ActivityIndicatorViewTest, FooterIndicatorRenders) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ZRActivityIndicatorView indicator(QRectF(0, 0, 20, 50));
    indicator.startAnimating();
    const QImage image = alerttest::renderToPng(indicator, QDir(folder.path()), "spinner.png");
    EXPECT_EQ(image.size(), QSize(20, 50));
    // The top-left corner lies outside the ring, so it serves as the background to compare with.
    EXPECT_GT(alerttest::pixelsUnlikeCorner(image), 30);
}

} // namespace
