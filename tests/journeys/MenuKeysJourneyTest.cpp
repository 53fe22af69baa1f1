// The organisation menu by the keys: the invitation's share sheet, opened from the menu's Invite
// row, closes by Escape back to that row.
#include "tests/journeys/MemberJourneyTest.h"

#include "Application/SideMenuViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "tests/support/Settle.h"

using namespace ferrolin;
using namespace journeys;

namespace {

// Goes from the home feed to an open share sheet and back with key presses alone: focus moves to
// the side menu's button, Return opens the menu, Return on its invite view brings up an alert
// controller, and Escape closes that. The fixture adds nothing of its own, so start() must run
// before any key is pressed.
class MenuKeysJourneyTest : public MemberJourneyTest {};

TEST_F(MenuKeysJourneyTest, EscapeFromTheInvitationsShareSheetRingsTheInviteRow) {
    start();
    ASSERT_TRUE(pressUntil([&] {
        auto* button = qobject_cast<ui::Button*>(focusedView());
        return button && button->accessibilityLabel() == u"Access Side Menu"_qs;
    }));
    pressKey(Qt::Key_Return);
    auto* menu = waitForTopScreen<SideMenuViewController>();
    ASSERT_TRUE(menu);
    testsupport::settle();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == menu->inviteView(); }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForTopScreen<ui::AlertController>());
    testsupport::settle();
    pressKey(Qt::Key_Escape);
    // This wait ends once the top screen is no longer an alert controller, whichever screen that
    // is; the focus check after it ties the result to the menu.
    EXPECT_TRUE(waitFor([&] {
        return !dynamic_cast<ui::AlertController*>(router()->topMostVisibleViewController());
    }));
    testsupport::settle();
    EXPECT_EQ(focusedView(), menu->inviteView());
    EXPECT_TRUE(focusRingWhollyInSight());
}

} // namespace
