// The organisation menu: its texts, the switch row only in a multi-tenant app, and what each
// row asks of the router and reports.
#include "tests/shell/ShellEnvironment.h"

#include "Application/SideMenuViewController.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/RunLoop.h"

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;

namespace {

class SideMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The tap test counts queued analytics lines, so analytics is set up before any menu
        // exists.
        AppDelegate::setupAnalytics();
        // This has to follow the base set-up, which leaves the session empty; the menu's title is
        // compared with this program's name.
        SessionCache::sharedInstance().setProgram(seededProgram(101));
    }
    // Builds a menu that is never put in a window. The bootstrap model goes into the shared
    // session before the menu is made, and the bare view() call is there to have the views loaded
    // before a test reads labels or taps rows.
    std::shared_ptr<SideMenuViewController> makeMenu(bool multitenant) {
        SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(multitenant));
        auto menu = std::make_shared<SideMenuViewController>();
        menu->setApplicationRouter(router);
        menu->view();
        return menu;
    }
};

TEST_F(SideMenuTest, ShowsTheProgramAndTheSwitchRowOnlyForSeveralPrograms) {
    const auto single = makeMenu(false);
    EXPECT_EQ(single->titleLabel()->text(), seededProgram(101).name.value_or(QString()));
    EXPECT_EQ(single->settingsButton()->title(), u"Settings"_qs);
    EXPECT_EQ(single->sendFeedbackButton()->title(), u"Send feedback"_qs);
    EXPECT_EQ(single->inviteLabel()->text(), u"Invite a colleague to join"_qs);
    EXPECT_EQ(single->switchTeamSuperview(), nullptr);
    // Three rows are settings, feedback and invite; the switch row makes four in the second menu.
    EXPECT_EQ(single->menuStackView()->arrangedSubviews().size(), 3u);

    // This replaces the bootstrap model both menus share, so the checks on the first menu are
    // finished by now.
    const auto multiple = makeMenu(true);
    ASSERT_TRUE(multiple->switchTeamSuperview());
    EXPECT_EQ(multiple->switchTeamButton()->title(), u"Switch communities"_qs);
    EXPECT_EQ(multiple->menuStackView()->arrangedSubviews().size(), 4u);
}

TEST_F(SideMenuTest, RowsGoThroughTheRouterAndThreeAreReported) {
    const auto menu = makeMenu(true);
    // The queue may already hold such lines, so the test compares growth rather than totals: with
    // 2 invite lines here, it waits for 4.
    const qsizetype invites = queuedEvents(u"invite:tap"_qs).size();
    const qsizetype settings = queuedEvents(u"Settings:tap"_qs).size();
    const qsizetype feedback = queuedEvents(u"Feedback:tap"_qs).size();
    menu->settingsButtonTapped();
    menu->sendFeedbackButtonTapped();
    menu->inviteTapped();
    menu->switchTeamButtonTapped();
    EXPECT_EQ(
        router->destinations,
        (std::vector<qint64>{qint64(Destination::settings), qint64(Destination::feedback),
                             qint64(Destination::invite), qint64(Destination::switchProgram)}));
    // Without a router a tap is still reported.
    menu->setApplicationRouter(nullptr);
    // This second invite tap is why the invite count grows by two while the others grow by one.
    menu->inviteTapped();
    // The analytics thread writes the queue on its own time: wait for all three taps.
    EXPECT_TRUE(waitFor([&] {
        return queuedEvents(u"invite:tap"_qs).size() == invites + 2 &&
               queuedEvents(u"Settings:tap"_qs).size() == settings + 1 &&
               queuedEvents(u"Feedback:tap"_qs).size() == feedback + 1;
    }));
    EXPECT_TRUE(queuedEvents(u"invite:tap"_qs).last().contains(u"organization_menu"_qs));
    // Five taps leave four destinations, as the last had no router to ask.
    EXPECT_EQ(router->destinations.size(), 4u);
}

} // namespace
