// Pages of the whole profile screen on the contact sheet, with the seeded organisation's data:
// the member's own profile, another member's public and private profile, and the screen while
// everything loads.
#pragma once

class QString;

namespace ui {
class Window;
}

namespace profilescreenpages {

/// The seeded member (5) signed in to the seeded program, with the seeded channels stored in
/// the store named `storeName`.
void signInAsSeededMember(const QString& storeName);

void ownProfile(ui::Window& window);
void otherProfile(ui::Window& window);
void privateProfile(ui::Window& window);
void loadingProfile(ui::Window& window);

} // namespace profilescreenpages
