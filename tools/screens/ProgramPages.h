// Pages of the program selection screens on the contact sheet.
#pragma once

namespace ui {
class Window;
}

namespace programpages {

/// The first screen of a fresh install, its answer not yet in.
void landing(ui::Window& window);
/// The finder of an organisation code with its help panel.
void finderWithHelp(ui::Window& window);
void finderHelpScrolled(ui::Window& window);
/// The finder in each of its modes, empty and with text typed: an organisation code; an
/// e-mail address; the discovery stage that the service sends a new member; and the code's
/// stage opened again from the program list, with its back arrow. (The code's stage empty is
/// the finder with its help panel.)
void finderCodeTyped(ui::Window& window);
void finderEmail(ui::Window& window);
void finderEmailTyped(ui::Window& window);
void finderDiscovery(ui::Window& window);
void finderDiscoveryTyped(ui::Window& window);
void finderOverList(ui::Window& window);
void finderOverListTyped(ui::Window& window);
/// The finder of an e-mail address after a lookup that found nothing.
void finderWithError(ui::Window& window);
/// The programs found at first sign-in.
void programsList(ui::Window& window);
/// The programs found while switching, the current program apart, with the start-over link.
void programsListSwitching(ui::Window& window);
/// The program list of a single-tenant app.
void singleTenantList(ui::Window& window);
/// The screen over the chooser while a program's images download.
void assetsDownloading(ui::Window& window);

} // namespace programpages
