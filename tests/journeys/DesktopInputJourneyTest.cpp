// The member on the desktop's own input: the mouse wheel pages the home feed to its end as a drag
// does and refreshes it as a pull does, so do F5 and Ctrl+R, and Escape closes the image viewer
// and every screen that has a way back or out.
#include "tests/journeys/MemberJourneyTest.h"

#include "Application/NotificationsRequestManager.h"
#include "Application/Settings/SettingsCell.h"
#include "Application/Settings/SettingsViewController.h"
#include "Application/SideMenuViewController.h"
#include "Application/TabBarController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/ModalWebViewController.h"
#include "Controllers/ZRFeedCardDrawerViewController.h"
#include "Extensions/Localizable.h"
#include "Lib/AppInstance.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Views/Carousel/CarouselView.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

class DesktopInputJourneyTest : public MemberJourneyTest {
protected:
    /// Return on the "…" of a card reached by the keys: its details drawer, once shown.
    ZRFeedCardDrawerViewController* openDetailsDrawer() {
        auto* card = focusCard<FeedContentCard>(1187);
        if (!card)
            return nullptr;
        ui::Button* details = card->hudView()->drawerButton();
        if (!pressUntil([&] { return focusedView() == details; }))
            return nullptr;
        pressKey(Qt::Key_Return);
        ZRFeedCardDrawerViewController* drawer = nullptr;
        waitFor([&] {
            drawer = shownController<ZRFeedCardDrawerViewController>(root());
            return drawer && drawer->isPresented();
        });
        return drawer;
    }
};

} // namespace

TEST_F(DesktopInputJourneyTest, TheWheelPagesTheHomeFeedToItsEnd) {
    start();
    const size_t firstPage = feed->controller()->feedItems().size();
    ASSERT_EQ(firstPage, 20u);
    ui::TableView* list = feed->tableView();
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    const auto olderPagesAsked = [this] {
        std::vector<std::string> asked;
        for (const auto& request : service().requestsTo("GET", "/api/v2/feed")) {
            const auto olderThan = request.queryItems.find("older_than_id");
            // Paging keeps no state: a burst that ends before the page it asked for is shown
            // asks for it again, which is one page asked twice, not another.
            if (olderThan != request.queryItems.end() &&
                (asked.empty() || asked.back() != olderThan->second))
                asked.push_back(olderThan->second);
        }
        return asked;
    };
    // Turned towards the member, burst after burst, as far as the feed goes: each page is asked
    // for from the next-to-last story, and the last answer is an empty page.
    // Three pages take many bursts: a loaded machine gets more time than one wait's.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            if (!list->isDragging())
                turnWheel(middle, -30);
            return olderPagesAsked().size() >= 3 && service().answeredEveryRequest();
        },
        3 * testsupport::waitTimeoutMs));
    waitFor([&] { return feed->controller()->feedItems().size() == 45u; });
    EXPECT_EQ(feed->controller()->feedItems().size(), 45u);
    const std::vector<std::string> asked = olderPagesAsked();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3),
              (std::vector<std::string>{"1174", "1154", "1149"}));
    // Further bursts at the end find nothing more: whatever they ask is the page past the end.
    for (int burst = 0; burst < 3; ++burst) {
        turnWheel(middle, -30);
        waitFor([&] { return !list->isDragging() && service().answeredEveryRequest(); });
    }
    EXPECT_EQ(olderPagesAsked(), asked);
    EXPECT_EQ(feed->controller()->feedItems().size(), 45u);
}

TEST_F(DesktopInputJourneyTest, EscapeClosesTheImageViewer) {
    start();
    auto* card = cardOf<ui::TableViewCell>(1186);
    ASSERT_TRUE(card);
    testsupport::tapAt(*window(), card->convertTo(card->bounds().center(), nullptr));
    auto* viewer = waitForTopScreen<ImageContentViewController>();
    ASSERT_TRUE(viewer);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] {
        return !dynamic_cast<ImageContentViewController*>(router()->topMostVisibleViewController());
    }));
    EXPECT_EQ(shownController<FeedViewController>(tabBar()), feed);
}

TEST_F(DesktopInputJourneyTest, TheWheelPastTheTopAndTheRefreshKeysReloadTheHomeFeed) {
    start();
    ui::TableView* list = feed->tableView();
    ASSERT_TRUE(list->refreshControl());
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    const auto firstPageReads = [] {
        const auto reads = service().requestsTo("GET", "/api/v2/feed");
        return std::count_if(reads.begin(), reads.end(), [](const auto& request) {
            return request.query.find("older_than_id=") == std::string::npos;
        });
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        // Towards the top, where the feed already is: the burst turns on past it.
        {"the wheel", [&] { turnWheel(middle, 3); }},
        {"F5", [&] { pressKey(Qt::Key_F5); }},
        {"Ctrl+R", [&] { pressKey(Qt::Key_R, Qt::ControlModifier); }},
    };
    for (const auto& [name, refresh] : ways) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(waitFor([&] {
            return !list->refreshControl()->isRefreshing() && !list->isDragging() &&
                   service().answeredEveryRequest();
        }));
        const auto before = firstPageReads();
        refresh();
        EXPECT_TRUE(list->refreshControl()->isRefreshing());
        EXPECT_TRUE(waitFor([&] { return firstPageReads() > before; }));
    }
}

// Escape on each screen with a way back or out takes it, the keyboard alone going from one to
// the next: the side menu, a card's details drawer and a liker's profile opened from it, another
// member's profile by its link, an article and a channel pushed by their links, the note composer,
// the push question's "Maybe Later", and Settings with its push explanation (OK only) and a
// policy page, reached by the keyboard's focus on Settings' rows.
TEST_F(DesktopInputJourneyTest, EscapeLeavesEachScreenByItsWayBackOrOut) {
    start();
    const auto top = [&] { return router()->topMostVisibleViewController(); };
    const auto isTop = [&]<typename Screen>(Screen*) {
        return [&] { return dynamic_cast<Screen*>(top()) != nullptr; };
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"side menu",
         [&] {
             // Tab on to the home screen's menu button, past every card kind of the home feed
             // (a question's choice field among them), and Return.
             ASSERT_TRUE(pressUntil([&] { return focusedView() == menuButton(); }));
             pressKey(Qt::Key_Return);
         },
         [&] { return shownController<SideMenuViewController>(root()) != nullptr; }},
        // The "…" of a card, then a liker in it; another member's profile by its link.
        {"details drawer", [&] { ASSERT_TRUE(openDetailsDrawer()); },
         [&] { return shownController<ZRFeedCardDrawerViewController>(root()) != nullptr; }},
        {"a liker's profile",
         [&] {
             ZRFeedCardDrawerViewController* drawer = openDetailsDrawer();
             ASSERT_TRUE(drawer);
             const auto& likers = drawer->likesView()->itemViews();
             ASSERT_TRUE(waitFor([&] { return !likers.empty(); }));
             testsupport::settle();
             ASSERT_TRUE(pressUntil([&] { return focusedView() == likers.front(); }));
             pressKey(Qt::Key_Return);
         },
         isTop(static_cast<ProfileViewController*>(nullptr))},
        {"profile by link", [&] { delegate->openHandedOverURL(QUrl(u"zr://profile/34"_qs)); },
         isTop(static_cast<ProfileViewController*>(nullptr))},
        {"article", [&] { delegate->openHandedOverURL(QUrl(u"zr://post/1187"_qs)); },
         isTop(static_cast<WebContentViewController*>(nullptr))},
        {"channel", [&] { delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs)); },
         isTop(static_cast<ChannelViewController*>(nullptr))},
        {"push question",
         [&] {
             top()->present(NotificationsRequestManager::prePromptAlert(u"Northwind"_qs, {}),
                            false);
         },
         isTop(static_cast<ui::AlertController*>(nullptr))},
        {"note composer",
         [&] {
             router()->navigate(ApplicationRouterDestination::submit);
             auto* landing = waitForTopScreen<SubmissionLandingViewController>();
             ASSERT_TRUE(landing);
             window()->layoutIfNeeded();
             // Tab on to the note button, and Return.
             for (int step = 0;
                  step < 30 && window()->keyboardFocus().focusedView() != landing->noteButton();
                  ++step)
                 pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Return);
         },
         isTop(static_cast<SubmissionViewController*>(nullptr))},
        {"settings", [&] { router()->navigate(ApplicationRouterDestination::settings); },
         isTop(static_cast<SettingsViewController*>(nullptr))},
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(screen.name);
        screen.open();
        ASSERT_TRUE(waitFor(screen.shown));
        testsupport::settle();
        if (std::string(screen.name) == "settings") {
            // The push row, first: its explanation has OK alone; then the privacy page.
            auto* settings = dynamic_cast<SettingsViewController*>(top());
            ASSERT_TRUE(waitFor([&] {
                return window()->keyboardFocus().focusedView() ==
                       settings->tableView()->cellForRow(ui::IndexPath{});
            }));
            pressKey(Qt::Key_Return);
            ASSERT_TRUE(waitFor([&] { return dynamic_cast<ui::AlertController*>(top()); }));
            testsupport::settle();
            pressKey(Qt::Key_Escape);
            ASSERT_TRUE(waitFor([&] { return top() == settings; }));
            // The explanation registered the desktop for pushes; the journeys after this one
            // start unregistered, as a first start does.
            QFile::remove(AppInstance::key() + u"/push-device-token"_qs);
            testsupport::settle();
            const auto onPrivacy = [&] {
                auto* row = qobject_cast<SettingsCell*>(window()->keyboardFocus().focusedView());
                return row && row->settingsLabel()->text() == Localizable::settingsPrivacyLabel();
            };
            for (int step = 0; step < 8 && !onPrivacy(); ++step)
                pressKey(Qt::Key_Down);
            ASSERT_TRUE(onPrivacy());
            pressKey(Qt::Key_Return);
            ASSERT_TRUE(waitFor([&] { return shownController<ModalWebViewController>(root()); }));
            testsupport::settle();
            pressKey(Qt::Key_Escape);
            ASSERT_TRUE(waitFor([&] { return !shownController<ModalWebViewController>(root()); }));
            testsupport::settle();
        }
        pressKey(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return !screen.shown(); }));
        testsupport::settle();
    }
    EXPECT_TRUE(dynamic_cast<SubmissionLandingViewController*>(top())) << "where the composer was";
}

// The keyboard alone on the home feed: the arrow keys from card to card, Tab on to a card's like
// button and Return likes the story; Tab on to the channel carousel's first channel, Right to the
// next and Return opens that channel; Tab on to the tab bar's explore item and Return shows it.
TEST_F(DesktopInputJourneyTest, TheKeyboardReachesACardsButtonsTheCarouselAndTheTabBar) {
    start();
    testsupport::settle();
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusedRow(), 0) << "the feed's first card";
    const std::string reaction = "/api/v2/contents/1187/reactions/like";
    auto* story = focusCard<FeedContentCard>(1187);
    ASSERT_TRUE(story);
    ui::Button* like = story->hudView()->likeButton();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == like; }));
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return service().requestsTo("POST", reaction).size() == 1; }));
    EXPECT_EQ(focusedView(), like);

    // The carousel's card, and its channels.
    auto* carousel = focusCard<CarouselPromotedFeedCard>(1188);
    ASSERT_TRUE(carousel);
    ui::CollectionView* channels = carousel->carouselView()->collectionView();
    const auto channel = [&](int item) {
        return channels->cellForItem(ui::IndexPath::forItem(item, 0));
    };
    ASSERT_TRUE(pressUntil([&] { return focusedView() && focusedView() == channel(0); }));
    pressKey(Qt::Key_Right);
    ASSERT_EQ(focusedView(), channel(1));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForTopScreen<ChannelViewController>());
    testsupport::settle();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return shownController<FeedViewController>(tabBar()) == feed; }));
    testsupport::settle();

    // The tab bar's explore item.
    ui::TabBar* bar = tabBar()->tabBar();
    int explore = -1;
    for (size_t index = 0; index < tabBar()->viewControllers().size(); ++index)
        if (auto* stack =
                dynamic_cast<ui::NavigationController*>(tabBar()->viewControllers()[index].get());
            stack && dynamic_cast<ExploreViewController*>(stack->viewControllers().front().get()))
            explore = int(index);
    ASSERT_GE(explore, 0);
    ASSERT_TRUE(pressUntil([&] {
        ui::View* view = focusedView();
        return view && view->superview() == bar && view->frame() == bar->itemRect(explore);
    }));
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return shownController<ExploreViewController>(tabBar()); }));
}
