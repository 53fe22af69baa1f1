// Pages of the profile's building blocks on the contact sheet: the header for the member's own
// and other members' profiles, the private-profile notice and the short lists.
#pragma once

namespace ui {
class Window;
}

namespace profilepages {

/// An active member's own header over the bookmark list (three rows and See All) and the
/// connections section.
void ownProfile(ui::Window& window);
/// A guest's own private header (lock, join button) over a loading bookmark list.
void ownPrivateProfileOfAGuest(ui::Window& window);
/// Another member's header while the profile loads, over loading and empty lists.
void otherProfileLoading(ui::Window& window);
/// Another member's private profile: the header and the notice.
void otherPrivateProfile(ui::Window& window);
/// Lists of two activity rows (no See All) and of five (three shown, See All).
void shortLists(ui::Window& window);

} // namespace profilepages
