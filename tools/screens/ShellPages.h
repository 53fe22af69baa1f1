// Pages of the application shell on the contact sheet.
#pragma once

namespace ui {
class Window;
}

namespace shellpages {

/// The organisation menu of a program in a multi-tenant app (all four rows).
void sideMenu(ui::Window& window);
/// A deep link into another program: the alert that offers the switch.
void programSwitchAlert(ui::Window& window);
/// The push-permission pre-prompt.
void pushPrePrompt(ui::Window& window);
/// The credential prompt of an HTTP authentication challenge.
void authenticationPrompt(ui::Window& window);
/// The prompt of a page's own server, naming its host (single sign-on's Windows login).
void authenticationPromptForHost(ui::Window& window);

} // namespace shellpages
