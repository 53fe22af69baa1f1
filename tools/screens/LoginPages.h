// The login screens on the contact sheet, built from the test service's seeded flow of program
// 101 without a service behind them.
#pragma once

#include "platform/ui/Window.h"

namespace loginpages {

void landingEmail(ui::Window& window);
void landingSingleSignOn(ui::Window& window);
void registration(ui::Window& window);
void forgotPassword(ui::Window& window);
void confirmationNotice(ui::Window& window);
void newPassword(ui::Window& window);
void emailConfirmation(ui::Window& window);

} // namespace loginpages
