// A member of several communities leaves the one they are in from the side menu's community
// chooser: picking another community asks first and signs out into its sign-in; starting over
// asks first and signs out to the landing with the store emptied.
#include "tests/journeys/JourneyTest.h"

#include "Application/SideMenuViewController.h"
#include "Lib/SessionCache.h"
#include "Models/ChannelObject.h"
#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class SessionJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        rememberSeveralCommunities();
        startSignedIn();
    }
    /// Opens the community chooser from the side menu, once it lists the communities.
    ProgramsListViewController* openChooser() {
        tapMenuButton();
        auto* menu = waitForTopScreen<SideMenuViewController>();
        EXPECT_TRUE(menu && menu->switchTeamButton());
        if (!menu || !menu->switchTeamButton())
            return nullptr;
        testsupport::tap(*window(), *menu->switchTeamButton());
        ProgramsListViewController* chooser = nullptr;
        EXPECT_TRUE(waitFor([&] {
            chooser = shownController<ProgramsListViewController>(root());
            return chooser && chooser->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
        }));
        window()->layoutIfNeeded();
        return chooser;
    }
};

TEST_F(SessionJourneyTest, AnotherCommunityAsksToSignOutAndOpensItsSignIn) {
    ASSERT_FALSE(storeIsEmpty()) << "the start stored the channels";
    ProgramsListViewController* chooser = openChooser();
    ASSERT_TRUE(chooser);
    const auto& programs = chooser->model().programs;
    int harbor = -1;
    for (int row = 0; row < programs.size(); ++row)
        if (programs.at(row).programId == 202)
            harbor = row;
    ASSERT_GE(harbor, 0);
    // Below the community the member is in.
    const ui::IndexPath path =
        ui::IndexPath::forRow(harbor, chooser->model().regularSectionIndex());
    chooser->tableView()->scrollToRow(path, ui::TableView::ScrollPosition::Top, false);
    window()->layoutIfNeeded();
    ui::TableViewCell* cell = chooser->tableView()->cellForRow(path);
    ASSERT_TRUE(cell);
    testsupport::tapAt(*window(), cell->convertTo(cell->bounds().center(), nullptr));
    auto* alert = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(),
              u"This will sign you out of Northwind Voices. Would you like to continue?"_qs);
    answerAlert(u"Sign Out"_qs);
    // The chosen community's sign-in, once its flow has come back from the service: the module
    // alone is on top before that, and goes if the flow cannot be had.
    ZRLoginModuleController* module = nullptr;
    ASSERT_TRUE(waitFor([&] {
        module = dynamic_cast<ZRLoginModuleController*>(router()->topMostVisibleViewController());
        return module &&
               dynamic_cast<ZRLoginLandingScreenController*>(module->currentScreenController.get());
    }));
    EXPECT_EQ(module->program.programId, 202);
    EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
    EXPECT_TRUE(storeIsEmpty());
}

TEST_F(SessionJourneyTest, StartingOverAsksThenSignsOutToTheLandingWithTheStoreEmptied) {
    ProgramsListViewController* chooser = openChooser();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(chooser->startOverButton());
    const qsizetype signOuts = testsupport::queuedAnalyticsEvents(u"UserLogOut:success"_qs).size();
    testsupport::tap(*window(), *chooser->startOverButton());
    answerAlert(u"Start Over"_qs);
    ASSERT_TRUE(waitFor([&] { return shownController<LandingViewController>(root()) != nullptr; }));
    EXPECT_FALSE(tabBar());
    EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
    EXPECT_FALSE(SessionCache::sharedInstance().program());
    EXPECT_TRUE(storeIsEmpty());
    EXPECT_TRUE(nextEvent(u"UserLogOut:success"_qs, signOuts));
}

} // namespace

// Escape on the hardware keyboard takes the question's cancel action: nothing is signed out.
TEST_F(SessionJourneyTest, EscapeCancelsTheQuestionAndTheMemberStaysSignedIn) {
    ProgramsListViewController* chooser = openChooser();
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(chooser->startOverButton());
    testsupport::tap(*window(), *chooser->startOverButton());
    ASSERT_TRUE(waitForTopScreen<ui::AlertController>());
    testsupport::settle();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] {
        return !dynamic_cast<ui::AlertController*>(router()->topMostVisibleViewController());
    }));
    EXPECT_EQ(shownController<ProgramsListViewController>(root()), chooser);
    EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
    EXPECT_FALSE(storeIsEmpty());
}
