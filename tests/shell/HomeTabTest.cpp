// The home screen with the app's router: the join button that guests see under the tab strip,
// and the organisation-menu button in the navigation bar.
#include "tests/shell/ShellEnvironment.h"

#include "Controllers/Home/HomeViewControllerAssembler.h"
#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "Views/Explore/InactiveUserPromotionButton.h"
#include "Views/GradientView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

std::optional<ProgramMembership> homeMembership(const char* status) {
    if (!status)
        return std::nullopt;
    return ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"9"_qs},
                                                   {u"advocate_id"_qs, u"34"_qs},
                                                   {u"current_channel_id"_qs, u"1001"_qs},
                                                   {u"program_id"_qs, u"101"_qs},
                                                   {u"status"_qs, QString::fromLatin1(status)}});
}

class HomeTabTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signInToSeededProgram(101);
    }

    /// The home screen of a member of `status` (none: no membership) in its navigation stack.
    std::shared_ptr<HomeViewController> showHome(const char* status) {
        SessionCache::sharedInstance().setProgramMembership(homeMembership(status));
        home = HomeViewControllerAssembler().assemble(std::nullopt, std::nullopt, router);
        stack = std::make_shared<ui::NavigationController>(home);
        showWindow(stack);
        EXPECT_TRUE(waitForQueuedCalls());
        delegate->window()->layoutIfNeeded();
        return home;
    }

    /// Leaves the home screen for another and comes back, as the member does.
    void appearAgain() {
        stack->pushViewController(std::make_shared<ui::ViewController>(), false);
        EXPECT_TRUE(waitForQueuedCalls());
        stack->popViewController(false);
        EXPECT_TRUE(waitForQueuedCalls());
        delegate->window()->layoutIfNeeded();
    }

    int promotionButtonsShown() const {
        return int(home->view()->findChildren<InactiveUserPromotionButton*>().size());
    }

    std::shared_ptr<HomeViewController> home;
    std::shared_ptr<ui::NavigationController> stack;
};

TEST_F(HomeTabTest, AGuestSeesOneJoinButtonUnderTheStripThatOpensTheLogin) {
    showHome("guest");
    InactiveUserPromotionButton* button = home->promotionButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->button()->currentTitle(), u"JOIN NOW"_qs);
    EXPECT_TRUE(button->shadowGradientView());
    const QRectF strip = home->tabView()->frame();
    EXPECT_DOUBLE_EQ(button->frame().top(), strip.bottom() + 10);
    EXPECT_DOUBLE_EQ(button->frame().left(), 8);
    EXPECT_DOUBLE_EQ(button->frame().right(), home->view()->bounds().width() - 8);
    EXPECT_DOUBLE_EQ(button->frame().height(), 40) << "the height of its background";
    EXPECT_EQ(home->view()->children().last(), button) << "over the pages";

    router->destinations.clear();
    testsupport::tap(*delegate->window(), *button->button());
    ASSERT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::login)});
    EXPECT_FALSE(router->animations.back());
    const ApplicationRouterWireContext& context = *router->contexts.back();
    const auto* navigation = std::any_cast<std::shared_ptr<ui::ViewController>>(
        &context.at(qint64(Key::navigationController)));
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->get(), stack.get());
    const auto* program = std::any_cast<Program>(&context.at(qint64(Key::program)));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->programId, 101);

    // Appearing again keeps the one button with its one action.
    appearAgain();
    appearAgain();
    EXPECT_EQ(promotionButtonsShown(), 1);
    EXPECT_EQ(home->promotionButton(), button);
    router->destinations.clear();
    testsupport::tap(*delegate->window(), *button->button());
    EXPECT_EQ(router->destinations.size(), 1u);

    // A member who is no longer a guest does not see it; a guest again does.
    SessionCache::sharedInstance().setProgramMembership(homeMembership("active"));
    appearAgain();
    EXPECT_TRUE(button->isHidden());
    SessionCache::sharedInstance().setProgramMembership(homeMembership("guest"));
    appearAgain();
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(promotionButtonsShown(), 1);
}

TEST_F(HomeTabTest, MembersWhoAreNotGuestsGetNoJoinButton) {
    for (const char* status : {"active", "registering", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(status ? status : "no membership");
        showHome(status);
        EXPECT_FALSE(home->promotionButton());
        EXPECT_EQ(promotionButtonsShown(), 0);
    }
}

TEST_F(HomeTabTest, TheMenuButtonIsDrawnInTheTabIconGreyAndOpensTheOrganisationMenu) {
    showHome("active");
    ui::Button* menu = nullptr;
    for (ui::Button* button : stack->navigationBar()->findChildren<ui::Button*>()) {
        if (button->accessibilityLabel() == u"Access Side Menu"_qs)
            menu = button;
    }
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->tintColor(), ColorPalette::tabIconGray);
    EXPECT_EQ(menu->image().renderingMode(), ui::Image::RenderingMode::Template);

    const qsizetype taps = queuedEvents(u"OrganizationMenu:tap"_qs).size();
    router->destinations.clear();
    testsupport::tap(*delegate->window(), *menu);
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::organizationMenu)});
    EXPECT_TRUE(
        waitFor([&] { return queuedEvents(u"OrganizationMenu:tap"_qs).size() == taps + 1; }));
}

} // namespace
