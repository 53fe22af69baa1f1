// Pages of the member's own corner beyond the profile screen, with the seeded organisation's
// data: the profile edit form, the form while a date row edits, and the settings screen.
#pragma once

namespace ui {
class Window;
}

namespace profileeditpages {

void editForm(ui::Window& window);
void editingDate(ui::Window& window);
void settings(ui::Window& window);

} // namespace profileeditpages
