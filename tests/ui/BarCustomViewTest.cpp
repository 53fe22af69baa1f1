// A bar button item's custom view stays the item's: a bar that stops showing the item (another
// screen pushed, the items replaced) takes the view out and shows it again when the item comes
// back; the view goes only with its item.
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

bool shownIn(const QPointer<ui::View>& view, const ui::View* bar) {
    return view && view->superview() == bar && !view->isHidden();
}

class BarCustomViewTest : public ::testing::Test {
protected:
    void SetUp() override { ui::setAnimationsCompleteImmediately(true); }
    void TearDown() override {
        testsupport::settle();
        ui::setAnimationsCompleteImmediately(false);
    }
};

TEST_F(BarCustomViewTest, APushedScreenAndItsPopLeaveTheRootsCustomViewsAlive) {
    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    QPointer<ui::View> rootRight = new ui::View(QRectF(0, 0, 40, 30));
    QPointer<ui::View> rootLeft = new ui::View(QRectF(0, 0, 30, 30));
    root->navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(rootRight));
    root->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(rootLeft));
    auto navigation = std::make_shared<ui::NavigationController>(root);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    testsupport::settle();
    ui::NavigationBar* bar = navigation->navigationBar();
    ASSERT_TRUE(shownIn(rootRight, bar));
    ASSERT_TRUE(shownIn(rootLeft, bar));

    // The pushed screen has a custom view of its own, which goes with it when it is popped.
    QPointer<ui::View> pushedRight;
    {
        auto pushed = std::make_shared<ui::ViewController>();
        pushedRight = new ui::View(QRectF(0, 0, 50, 30));
        pushed->navigationItem().setRightBarButtonItem(
            std::make_shared<ui::BarButtonItem>(pushedRight));
        navigation->pushViewController(pushed, true);
        testsupport::settle();
        EXPECT_TRUE(shownIn(pushedRight, bar));
        EXPECT_FALSE(shownIn(rootRight, bar));
        EXPECT_FALSE(shownIn(rootLeft, bar));
        ASSERT_TRUE(rootRight && rootLeft);

        navigation->popViewController(true);
        testsupport::settle();
    }
    testsupport::settle();
    ASSERT_TRUE(rootRight && rootLeft);
    EXPECT_TRUE(shownIn(rootRight, bar));
    EXPECT_TRUE(shownIn(rootLeft, bar));
    EXPECT_FALSE(pushedRight) << "the popped screen's custom view went with its item";

    // Shown again, the views are laid out in the bar as before.
    bar->layoutIfNeeded();
    EXPECT_EQ(rootRight->frame().right(), bar->bounds().width() - 8);
    EXPECT_EQ(rootLeft->frame().left(), 8);
}

// The same ownership wherever items change: replaced items, a replaced item list on a toolbar,
// and a bar that goes before the items it shows.
TEST_F(BarCustomViewTest, ACustomViewLivesAsLongAsItsItem) {
    struct Case {
        const char* name;
        // Shows `item` in a bar, stops showing it and reports the bar's views.
        std::function<void(const std::shared_ptr<ui::BarButtonItem>&)> showThenStop;
    };
    const std::vector<Case> cases{
        {"navigation item replaced",
         [](const std::shared_ptr<ui::BarButtonItem>& item) {
             ui::NavigationItem navigationItem;
             ui::NavigationBar bar;
             navigationItem.onChange = [&] { bar.setItems(&navigationItem, nullptr); };
             navigationItem.setRightBarButtonItem(item);
             ASSERT_EQ(item->customView()->superview(), &bar);
             navigationItem.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(
                 u"Done"_qs, ui::BarButtonItem::Style::Done, [] {}));
             testsupport::settle();
             ASSERT_TRUE(item->customView());
             EXPECT_EQ(item->customView()->superview(), nullptr);
             navigationItem.setRightBarButtonItem(item);
             EXPECT_EQ(item->customView()->superview(), &bar);
             navigationItem.onChange = nullptr;
         }},
        {"navigation bar deleted first",
         [](const std::shared_ptr<ui::BarButtonItem>& item) {
             ui::NavigationItem navigationItem;
             navigationItem.setLeftBarButtonItem(item);
             {
                 ui::NavigationBar bar;
                 bar.setItems(&navigationItem, nullptr);
                 ASSERT_EQ(item->customView()->superview(), &bar);
             }
             ASSERT_TRUE(item->customView());
             EXPECT_EQ(item->customView()->superview(), nullptr);
         }},
        {"toolbar items replaced",
         [](const std::shared_ptr<ui::BarButtonItem>& item) {
             ui::Toolbar toolbar;
             toolbar.setItems({item});
             ASSERT_EQ(item->customView()->superview(), &toolbar);
             toolbar.setItems({});
             testsupport::settle();
             ASSERT_TRUE(item->customView());
             EXPECT_EQ(item->customView()->superview(), nullptr);
             toolbar.setItems({ui::BarButtonItem::flexibleSpace(), item});
             EXPECT_EQ(item->customView()->superview(), &toolbar);
         }},
        {"toolbar deleted first",
         [](const std::shared_ptr<ui::BarButtonItem>& item) {
             {
                 ui::Toolbar toolbar;
                 toolbar.setItems({item});
             }
             ASSERT_TRUE(item->customView());
             EXPECT_EQ(item->customView()->superview(), nullptr);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QPointer<ui::View> view = new ui::View(QRectF(0, 0, 40, 30));
        auto item = std::make_shared<ui::BarButtonItem>(view);
        test.showThenStop(item);
        testsupport::settle();
        EXPECT_TRUE(view);
        item.reset();
        testsupport::settle();
        EXPECT_FALSE(view) << "the item takes its view with it";
    }
}

// An item that goes while a bar still shows its view leaves the view to the bar, which deletes
// it once it stops showing it.
TEST_F(BarCustomViewTest, AViewWhoseItemWentIsDeletedWhenTheBarLetsItGo) {
    ui::NavigationItem navigationItem;
    ui::NavigationBar bar;
    navigationItem.onChange = [&] { bar.setItems(&navigationItem, nullptr); };
    QPointer<ui::View> view = new ui::View(QRectF(0, 0, 40, 30));
    navigationItem.setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(view));
    ASSERT_EQ(view->superview(), &bar);
    // The only reference to the item goes while the bar still shows its view.
    navigationItem.setRightBarButtonItem(nullptr);
    testsupport::settle();
    EXPECT_FALSE(view);
    navigationItem.onChange = nullptr;
}

} // namespace
