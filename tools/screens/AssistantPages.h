// Pages of the assistant on the contact sheet, with the seeded organisation's answers: the
// landing page with notifications and empty, the search with a conversation, the
// notifications list and the full list behind a view-all card. Each screen asks the sheet's
// own test service, as the app would.
#pragma once

namespace ui {
class Window;
}

namespace assistantpages {

void landing(ui::Window& window);
/// The landing with notifications, scrolled to its end.
void landingScrolled(ui::Window& window);
void emptyLanding(ui::Window& window);
void searchConversation(ui::Window& window);
void notificationsList(ui::Window& window);
void viewAllResults(ui::Window& window);

} // namespace assistantpages
