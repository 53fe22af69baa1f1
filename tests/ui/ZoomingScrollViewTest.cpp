// Zooming into a picture: fitted at first, a double tap in and out around the tapped point, the
// mouse wheel, Ctrl and a trackpad pinch within the limits, a trackpad scroll that moves the
// zoomed picture instead, and the centring of a picture narrower than the view.
#include "platform/ui/ZoomingScrollView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/Tap.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class ZoomingScrollViewTest : public ::testing::Test {
protected:
    ZoomingScrollViewTest() {
        ui::setAnimationsCompleteImmediately(true);
        zoom = new ui::ZoomingScrollView(QRectF(0, 0, 300, 400));
        content = new ui::View;
        zoom->setContentView(content);
        // Twice as wide as tall: fitted, 300 x 150 in the middle of the view's height.
        zoom->setNaturalContentSize(QSizeF(1200, 600));
        window.addSubview(zoom);
        window.makeKeyAndVisible();
    }
    ~ZoomingScrollViewTest() override { ui::setAnimationsCompleteImmediately(false); }

    void wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPoint pixels = QPoint()) {
        QWheelEvent event(QPointF(150, 200), QPointF(150, 200), pixels, QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(zoom, &event);
    }
    void pinch(double value, const QPointF& at) {
        QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, at, at, at, value, QPointF());
        QApplication::sendEvent(zoom, &event);
    }

    ui::Window window{QSizeF(300, 400)};
    ui::ZoomingScrollView* zoom = nullptr;
    ui::View* content = nullptr;
};

TEST_F(ZoomingScrollViewTest, ThePictureStartsFittedAndCentred) {
    EXPECT_EQ(zoom->zoomScale(), 1);
    EXPECT_EQ(content->frame(), QRectF(0, 125, 300, 150));
    EXPECT_EQ(zoom->contentSize(), QSizeF(300, 400));
    EXPECT_EQ(zoom->contentOffset(), QPointF(0, 0));
}

TEST_F(ZoomingScrollViewTest, ADoubleTapZoomsInAroundThePointAndBackOut) {
    zoom->setDoubleTapZoomScale(2);
    // A tap on the picture's right half, halfway down.
    testsupport::tapAt(window, QPointF(225, 200));
    EXPECT_EQ(zoom->zoomScale(), 1) << "one tap does nothing";
    testsupport::tapAt(window, QPointF(225, 200));
    EXPECT_EQ(zoom->zoomScale(), 2);
    EXPECT_EQ(content->frame(), QRectF(0, 50, 600, 300));
    // The tapped point (three quarters across the picture) is still under the finger.
    EXPECT_EQ(zoom->contentOffset(), QPointF(225, 0));
    testsupport::tapAt(window, QPointF(100, 100));
    testsupport::tapAt(window, QPointF(100, 100));
    EXPECT_EQ(zoom->zoomScale(), 1);
    EXPECT_EQ(zoom->contentOffset(), QPointF(0, 0));
}

TEST_F(ZoomingScrollViewTest, TwoTapsFarApartInTimeAreNoDoubleTap) {
    testsupport::HeldTime time;
    testsupport::tapAt(window, QPointF(150, 200));
    time.advance(ui::ZoomingScrollView::Constants::doubleTapMs + 50);
    testsupport::tapAt(window, QPointF(150, 200));
    EXPECT_EQ(zoom->zoomScale(), 1);
}

TEST_F(ZoomingScrollViewTest, WheelCtrlAndPinchZoomWithinTheLimits) {
    wheel(1);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 1.25);
    wheel(1, Qt::ControlModifier, QPoint(0, 10));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 1.5625);
    pinch(0.28, QPointF(150, 200));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    wheel(20);
    EXPECT_EQ(zoom->zoomScale(), 4) << "never beyond the maximum";
    pinch(-0.9, QPointF(150, 200));
    pinch(-0.9, QPointF(150, 200));
    EXPECT_EQ(zoom->zoomScale(), 1) << "never below the fitted size";
    EXPECT_EQ(content->frame(), QRectF(0, 125, 300, 150));

    zoom->setZoomScaleLimits(0.5, 3);
    EXPECT_EQ(zoom->minimumZoomScale(), 1);
    wheel(10);
    EXPECT_EQ(zoom->zoomScale(), 3);
}

TEST_F(ZoomingScrollViewTest, ATrackpadScrollMovesTheZoomedPicture) {
    zoom->setZoomScale(4); // 1200 x 600, centred on the view's centre
    EXPECT_EQ(zoom->contentOffset(), QPointF(450, 100));
    wheel(-1, Qt::NoModifier, QPoint(0, -30));
    EXPECT_EQ(zoom->zoomScale(), 4);
    EXPECT_EQ(zoom->contentOffset(), QPointF(450, 130));
}

TEST_F(ZoomingScrollViewTest, ANewPictureShowsFittedAndAResizeKeepsTheScale) {
    zoom->setZoomScale(2);
    zoom->setNaturalContentSize(QSizeF(100, 400)); // tall: fitted 100 x 400, centred across
    EXPECT_EQ(zoom->zoomScale(), 1);
    EXPECT_EQ(content->frame(), QRectF(100, 0, 100, 400));
    zoom->setZoomScale(2);
    zoom->setFrame(QRectF(0, 0, 300, 200));
    zoom->layoutIfNeeded();
    EXPECT_EQ(zoom->zoomScale(), 2);
    EXPECT_EQ(content->frame(), QRectF(100, 0, 100, 400));
}

} // namespace
