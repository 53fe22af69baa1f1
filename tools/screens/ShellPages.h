// Pages of the application shell on the contact sheet.
#pragma once

namespace ui {
class Window;
}

namespace shellpages {

/// The organisation menu of a program in a multi-tenant app (all four rows).
void sideMenu(ui::Window& window);

} // namespace shellpages
