// Pages of the submit tab on the contact sheet, with the seeded organisation's data: its landing
// while it loads, with the member's figures and posts, and with no figures of the member's own,
// an upload row in each of its states across the three, and the full list of one state.
#pragma once

namespace ui {
class Window;
}

namespace submissionlandingpages {

void loading(ui::Window& window);
void normal(ui::Window& window);
void empty(ui::Window& window);
void postsList(ui::Window& window);

} // namespace submissionlandingpages
