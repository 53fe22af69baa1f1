// Zooming into a picture: fitted at first, a double tap in and out around the tapped point, the
// mouse wheel, Ctrl and a trackpad pinch within the limits, a trackpad scroll that moves the
// zoomed picture instead, two fingers and one on a touch screen, and the centring of a picture
// narrower than the view.
#include "platform/ui/ZoomingScrollView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/Tap.h"
#include "tests/support/TouchScreen.h"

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

// Two fingers zoom as they spread, around their midpoint, and carry the picture along as they
// move together; one finger drags the zoomed picture, and two such drags in quick succession are
// no double tap, while two taps of a finger are. Qt makes no mouse events of these touches.
TEST_F(ZoomingScrollViewTest, OnATouchScreenTwoFingersPinchAndOneDrags) {
    testsupport::MouseEventCount mouse;
    QPointingDevice* screen = testsupport::touchScreen();
    QTest::touchEvent(&window, screen).press(0, QPoint(100, 200));
    QTest::touchEvent(&window, screen).stationary(0).press(1, QPoint(200, 200));
    QTest::touchEvent(&window, screen).move(0, QPoint(75, 200)).move(1, QPoint(225, 200));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 1.5);
    QTest::touchEvent(&window, screen).move(0, QPoint(50, 200)).move(1, QPoint(250, 200));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    EXPECT_EQ(content->frame(), QRectF(0, 50, 600, 300));
    // The point of the picture between the fingers, its middle, is still between them.
    EXPECT_EQ(zoom->contentOffset(), QPointF(150, 0));
    QTest::touchEvent(&window, screen).move(0, QPoint(80, 210)).move(1, QPoint(280, 210));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    EXPECT_EQ(zoom->contentOffset(), QPointF(120, 0)) << "moved with the fingers, within range";
    QTest::touchEvent(&window, screen).release(0, QPoint(80, 210)).stationary(1);
    QTest::touchEvent(&window, screen).release(1, QPoint(280, 210));
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2) << "the finger left last moves nothing";
    EXPECT_EQ(zoom->contentOffset(), QPointF(120, 0));

    const auto drag = [&](int from, int to) {
        QTest::touchEvent(&window, screen).press(0, QPoint(from, 200));
        for (int step = 1; step <= 4; ++step)
            QTest::touchEvent(&window, screen).move(0, QPoint(from + (to - from) * step / 4, 200));
        QTest::touchEvent(&window, screen).release(0, QPoint(to, 200));
    };
    drag(150, 100);
    EXPECT_GE(zoom->contentOffset().x(), 170) << "the picture follows the finger";
    const double dragged = zoom->contentOffset().x();
    drag(150, 200);
    EXPECT_LE(zoom->contentOffset().x(), dragged - 50);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2) << "no double tap";

    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(&window, screen).press(0, QPoint(150, 200));
        QTest::touchEvent(&window, screen).release(0, QPoint(150, 200));
    }
    EXPECT_EQ(zoom->zoomScale(), 1) << "a double tap zooms back out";
    EXPECT_EQ(mouse.count(), 0);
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
