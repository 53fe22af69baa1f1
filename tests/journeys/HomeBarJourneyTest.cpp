// The home's navigation bar (its menu button and the program's logo) at a desk: a channel opened
// from the home feed hides it and gives it back as the member leaves the channel, by its back
// button or by Escape; a burst of the wheel towards later stories hides it as a flick of the
// finger does, and one towards the top, or the keys that scroll towards the top, show it again.
// With the bar shown, Shift+Tab from the filter strip reaches the menu button; a card's ring
// that goes up the feed to its top brings the bar back, and with it the menu.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/Home/TabCollectionCell.h"
#include "Views/CallToActionCard.h"
#include "Views/Carousel/CarouselView.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <functional>
#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

class HomeBarJourneyTest : public MemberJourneyTest {
protected:
    ui::NavigationController* home() const { return stack(Tab::home); }

    /// Whether `view` is shown and lies whole within the window.
    bool inSight(ui::View* view) const {
        if (!view || !view->isVisibleTo(window()))
            return false;
        const QRectF shown = view->convertRectTo(view->bounds(), nullptr);
        return QRectF(QPointF(), window()->bounds().size()).contains(shown);
    }

    /// Whether the home's bar shows its menu button and its logo, once the stack has settled.
    bool barShows() const {
        if (home()->isTransitioning())
            return false;
        window()->layoutIfNeeded();
        auto* screen = dynamic_cast<HomeViewController*>(home()->viewControllers().front().get());
        return screen && !home()->isNavigationBarHidden() && inSight(menuButton()) &&
               inSight(screen->navigationItem().titleView());
    }
    bool barHidden() const {
        if (home()->isTransitioning())
            return false;
        window()->layoutIfNeeded();
        return home()->isNavigationBarHidden() && !inSight(menuButton());
    }

    /// Opens the channel by a click on `view` and leaves it by `leave`; back on the feed, once
    /// settled.
    void openAndLeave(ui::View& view, const QString& channel,
                      const std::function<void(ChannelViewController&)>& leave) {
        testsupport::tapAt(*window(), view.convertTo(view.bounds().center(), nullptr));
        auto* page = waitForTopScreen<ChannelViewController>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->channel());
        EXPECT_EQ(page->channel()->name, channel);
        ASSERT_TRUE(waitFor([&] { return !home()->isTransitioning(); }));
        EXPECT_TRUE(home()->isNavigationBarHidden()) << "the banner takes the bar's place";
        leave(*page);
        ASSERT_TRUE(waitFor([&] { return shownController<FeedViewController>(tabBar()) == feed; }));
        ASSERT_TRUE(waitFor([&] { return !home()->isTransitioning(); }));
        testsupport::settle();
    }

    /// Turns the wheel over the feed's middle and waits for the burst's end.
    void wheelBurst(int notches) {
        ui::TableView* list = feed->tableView();
        turnWheel(list->convertTo(list->bounds().center(), nullptr), notches);
        ASSERT_TRUE(waitFor([&] { return !list->isDragging(); }));
    }
    /// Presses `key` with the pointer away from every input and waits for its scroll's end.
    void keyBurst(Qt::Key key) {
        pressKey(key);
        ASSERT_TRUE(waitFor([&] { return !feed->tableView()->isDragging(); }));
    }
    /// Whether the keyboard's focus is on the filter strip's "Latest" tab.
    bool onLatest() const {
        for (ui::View* view = focusedView(); view; view = view->superview())
            if (auto* tab = qobject_cast<TabCollectionCell*>(view))
                return tab->item() == u"Latest"_qs;
        return false;
    }
};

} // namespace

TEST_F(HomeBarJourneyTest, TheBarIsBackAfterAChannelAndFollowsTheWheelAndTheKeys) {
    start();
    ASSERT_TRUE(waitFor([&] { return barShows(); }));

    // The recommended channel, left by its back button.
    auto* recommended = cardOf<CallToActionCard>(1189);
    ASSERT_TRUE(recommended);
    openAndLeave(*recommended->mainImageView(), u"Engineering"_qs,
                 [&](ChannelViewController& page) {
                     testsupport::tap(*window(), *page.bannerView()->backButton());
                 });
    EXPECT_TRUE(waitFor([&] { return barShows(); })) << "back from the recommended channel";

    // The wheel towards later stories hides the bar, towards the top shows it.
    wheelBurst(-3);
    EXPECT_TRUE(waitFor([&] { return barHidden(); })) << "the wheel towards later stories";
    wheelBurst(3);
    EXPECT_TRUE(waitFor([&] { return barShows(); })) << "the wheel towards the top";

    // The keys that scroll towards the top show it as well (no card has the keyboard's focus,
    // which Up would move instead).
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Up", Qt::Key_Up}, {"Page Up", Qt::Key_PageUp}, {"Home", Qt::Key_Home}};
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        wheelBurst(-6);
        ASSERT_TRUE(waitFor([&] { return barHidden(); }));
        keyBurst(key);
        EXPECT_TRUE(waitFor([&] { return barShows(); }));
    }

    // A channel of the carousel, opened with the bar hidden by the wheel and left by Escape.
    wheelBurst(-3);
    ASSERT_TRUE(waitFor([&] { return barHidden(); }));
    auto* carousel = cardOf<CarouselPromotedFeedCard>(1188);
    ASSERT_TRUE(carousel);
    ui::CollectionView* channels = carousel->carouselView()->collectionView();
    channels->layoutIfNeeded();
    ui::CollectionViewCell* sales = channels->cellForItem(ui::IndexPath::forItem(0, 0));
    ASSERT_TRUE(sales);
    openAndLeave(*sales, u"Sales"_qs, [&](ChannelViewController&) { pressKey(Qt::Key_Escape); });
    EXPECT_TRUE(waitFor([&] { return barShows(); })) << "back from the carousel's channel";

    // From the filter strip's first tab, Shift+Tab goes up to the bar's menu button.
    ASSERT_TRUE(pressUntil([&] { return onLatest(); }));
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedView(), menuButton());
}

// The welcome card ringed, the feed leaves its top by Page Down or by the wheel and the bar
// hides; Up takes the ring back up to the card and the feed to its top, which shows the bar
// again: Shift+Tab from the filter strip reaches the menu.
TEST_F(HomeBarJourneyTest, UpToTheFeedsTopShowsTheBarAndItsMenu) {
    start();
    ASSERT_TRUE(waitFor([&] { return barShows(); }));
    ui::TableView* list = feed->tableView();
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Page Down twice",
         [&] {
             keyBurst(Qt::Key_PageDown);
             keyBurst(Qt::Key_PageDown);
         }},
        {"the wheel", [&] { wheelBurst(-12); }},
    };
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(pressUntil([&] { return focusedRow() == 0; }));
        leave();
        ASSERT_TRUE(waitFor([&] { return barHidden(); }));
        const auto atTop = [&] {
            return focusedRow() == 0 &&
                   list->contentOffset().y() == list->minimumContentOffset().y();
        };
        EXPECT_TRUE(pressUntil(atTop, Qt::Key_Up, 40))
            << "ringed row " << focusedRow() << ", offset " << list->contentOffset().y();
        ASSERT_TRUE(waitFor([&] { return !list->isDragging(); }));
        EXPECT_TRUE(waitFor([&] { return barShows(); }));
        ASSERT_TRUE(pressUntil([&] { return onLatest(); }, Qt::Key_Backtab));
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focusedView(), menuButton());
    }
}
