// The image screen against the test service: the item's shareable image, on black, and a toast
// that says why when it cannot be loaded.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/ImageContentViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ImageRoutes.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

class ImageContentScreenTest : public ContentActionsTest {
protected:
    std::shared_ptr<ImageContentViewController> open(const std::string& imagePath) {
        testsupport::serveImageFixtures(service);
        auto item = storedItem(0);
        item->type = ZRFeedItemType::content_image;
        item->shareableImageUrl = QUrl(QString::fromStdString(service.baseUrl() + imagePath));
        auto screen = std::make_shared<ImageContentViewController>(item, actions, &alerts);
        router->root->present(screen, false);
        return screen;
    }
};

TEST_F(ImageContentScreenTest, TheShareableImageShowsWithoutAToolBar) {
    auto screen = open("/images/blue.png");
    ASSERT_TRUE(waitFor([&] { return !screen->imageView()->image().isNull(); }));
    EXPECT_EQ(screen->toolBar(), nullptr);
    EXPECT_TRUE(screen->galleryBackButton()->isDescendantOf(screen->view()));
    screen->backButtonTapped();
    EXPECT_TRUE(waitFor([&] { return router->root->presentedViewController() == nullptr; }));
}

TEST_F(ImageContentScreenTest, AnImageThatCannotBeLoadedSaysSo) {
    auto screen = open("/images/missing.png");
    ASSERT_TRUE(waitFor([&] { return alerts.floatingAnimating(); }));
    EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(),
              u"There was a problem. Please try again."_qs);
    EXPECT_TRUE(screen->imageView()->image().isNull());
}

} // namespace
