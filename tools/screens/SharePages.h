// Pages of the share extension on the contact sheet: its own entry screen, router and composer
// in extension mode, run against the sheet's service with a shared link: the composer with the
// link's preview, and the sign-in alert of a start without a session.
#pragma once

namespace ui {
class Window;
}

namespace sharepages {

void composerWithPreview(ui::Window& window);
void signInAlert(ui::Window& window);

} // namespace sharepages
