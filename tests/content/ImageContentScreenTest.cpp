// The image screen against the test service: the item's shareable image on black, fitted and
// zoomable (also by the fingers of a touch screen), an animated GIF playing, the caption of the
// item's source and text, and a toast that says why when the image cannot be loaded.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/ImageContentViewController.h"
#include "Views/ImageDescriptionView.h"
#include "Views/ImageDescriptionViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ZoomingScrollView.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/Tap.h"
#include "tests/support/TouchScreen.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

// Drives the image screen end to end: open() serves the test pictures, points a stored item at one
// of them and presents the screen on the router's root, and a test then waits for the picture or
// the toast before checking anything, because loading is asynchronous. Taps and touches go to the
// window, in window coordinates, so they pass through real hit testing and depend on a finished
// layout. The caption table at the end needs no screen and asks the view model directly.
class ImageContentScreenTest : public ContentActionsTest {
protected:
    // The routes and the item's addresses are in place before the screen is made, so it finds both
    // whenever it starts loading. The returned pointer keeps the screen alive after a dismissal,
    // so a test can still ask it questions.
    std::shared_ptr<ImageContentViewController> open(const std::string& imagePath) {
        testsupport::serveImageFixtures(service);
        auto item = storedItem(0);
        item->type = ZRFeedItemType::content_image;
        item->shareableImageUrl = QUrl(QString::fromStdString(service.baseUrl() + imagePath));
        item->sourceName = u"Harbor desk"_qs;
        // The avatar has an address of its own, so a test that opens a missing picture changes
        // nothing about the avatar.
        item->sourceImageUrl = QUrl(QString::fromStdString(service.baseUrl() + "/images/red.png"));
        auto screen = std::make_shared<ImageContentViewController>(item, actions, &alerts);
        router->root->present(screen, false);
        return screen;
    }
};

TEST_F(ImageContentScreenTest, TheShareableImageShowsFittedWithItsCaption) {
    auto screen = open("/images/blue.png");
    // The sizes compared below mean something only once the picture has arrived.
    ASSERT_TRUE(waitFor([&] { return screen->imageView()->stillImage().has_value(); }));
    EXPECT_EQ(screen->toolBar(), nullptr);
    EXPECT_TRUE(screen->galleryBackButton()->isDescendantOf(screen->view()));
    ui::ZoomingScrollView* zoom = screen->zoomView();
    EXPECT_EQ(zoom->naturalContentSize(), screen->imageView()->image().size());
    EXPECT_EQ(zoom->zoomScale(), 1);

    ImageDescriptionView* caption = screen->captionView();
    EXPECT_EQ(caption->titleLabel()->text(), u"Harbor desk"_qs);
    EXPECT_EQ(caption->descriptionLabel()->text(), u"Harbor news"_qs);
    // The avatar is a second download that may end after the picture, so it gets its own wait; its
    // spinner must have stopped by then.
    ASSERT_TRUE(waitFor([&] { return !caption->avatarView()->image().isNull(); }));
    EXPECT_FALSE(caption->loadingSpinner()->isAnimating());

    // A double tap on the picture zooms in.
    window.layoutIfNeeded();
    // The point lies halfway across and 200 below the top of the zoom view. It is converted
    // because tapAt() works on the window, and the layout above must come first or the sizes would
    // be stale.
    const QPointF centre = zoom->convertTo(QPointF(zoom->size().width() / 2, 200), nullptr);
    testsupport::tapAt(window, centre);
    // The second tap at the same point turns the two into a double tap.
    testsupport::tapAt(window, centre);
    EXPECT_EQ(zoom->zoomScale(), ImageContentViewController::Constants::doubleTapZoomScale);

    screen->backButtonTapped();
    EXPECT_TRUE(waitFor([&] { return router->root->presentedViewController() == nullptr; }));
}

// On a touch screen two fingers spread apart zoom the picture and one finger then drags it; the
// screen stays.
TEST_F(ImageContentScreenTest, TwoFingersZoomThePictureAndOneDragsIt) {
    auto screen = open("/images/blue.png");
    ASSERT_TRUE(waitFor([&] { return screen->imageView()->stillImage().has_value(); }));
    window.layoutIfNeeded();
    ui::ZoomingScrollView* zoom = screen->zoomView();
    const QPoint centre =
        zoom->convertTo(QPointF(zoom->size().width() / 2, zoom->size().height() / 2), nullptr)
            .toPoint();
    const QPoint across(40, 0);
    QPointingDevice* fingers = testsupport::touchScreen();
    // The fingers land 40 to the left and right of the centre, 80 apart, and move to 80 on either
    // side, 160 apart. The scale follows the ratio of the distances: 160 / 80 = 2.
    QTest::touchEvent(&window, fingers).press(0, centre - across).press(1, centre + across);
    QTest::touchEvent(&window, fingers).move(0, centre - across * 2).move(1, centre + across * 2);
    QTest::touchEvent(&window, fingers)
        .release(0, centre - across * 2)
        .release(1, centre + across * 2);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    // Zooming may itself move the content, so the drag is measured from the offset left by the
    // pinch and not from zero.
    const QPointF zoomed = zoom->contentOffset();

    QTest::touchEvent(&window, fingers).press(0, centre);
    // The finger climbs in steps to 15, 30, 45 and 60 above the centre, as a real drag would, and
    // is lifted where the last step ended. Moving up pulls the content up, so the vertical offset
    // grows.
    for (int step = 1; step <= 4; ++step)
        QTest::touchEvent(&window, fingers).move(0, centre - QPoint(0, 15 * step));
    QTest::touchEvent(&window, fingers).release(0, centre - QPoint(0, 60));
    EXPECT_GT(zoom->contentOffset().y(), zoomed.y());
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 2);
    EXPECT_EQ(router->root->presentedViewController(), screen.get());
}

TEST_F(ImageContentScreenTest, AGifPlaysAndABrokenImageSaysSo) {
    auto gif = open("/images/spinner.gif");
    ASSERT_TRUE(waitFor([&] { return gif->imageView()->animatedImage() != nullptr; }));
    EXPECT_GT(gif->imageView()->animatedImage()->frames().size(), 1u);
    EXPECT_FALSE(gif->zoomView()->naturalContentSize().isEmpty());
    // The first screen leaves the root without animation, so the root is free when open() presents
    // the next one.
    router->root->dismiss(false);

    auto missing = open("/images/missing.png");
    // The toast is the sign that the load has ended in failure; checking for an absent image
    // earlier would pass merely because nothing had arrived yet.
    ASSERT_TRUE(waitFor([&] { return alerts.floatingAnimating(); }));
    EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(),
              u"There was a problem. Please try again."_qs);
    EXPECT_FALSE(missing->imageView()->hasAnyImage());
}

TEST_F(ImageContentScreenTest, TheCaptionTextFallsBackFromTitleToDescriptionToAPlaceholder) {
    struct Row {
        QString title;
        QString description;
        QString shown;
    };
    // Texts are trimmed before they are judged, so one made of blanks counts as empty: the title "
    // \n" gives way to " Quay works ", shown as "Quay works", and a description of a single tab
    // gives way to the placeholder.
    for (const Row& row : {Row{u"  Harbor news \n"_qs, u"Quay"_qs, u"Harbor news"_qs},
                           Row{u" \n"_qs, u" Quay works "_qs, u"Quay works"_qs},
                           Row{QString(), u"\t"_qs, u"No Description"_qs}}) {
        SCOPED_TRACE(row.shown.toStdString());
        ZRFeedContentItem item(QJsonObject{
            {u"id"_qs, 1}, {u"title"_qs, row.title}, {u"description"_qs, row.description}});
        EXPECT_EQ(ImageDescriptionViewModel(item).description(), row.shown);
    }
}

} // namespace
