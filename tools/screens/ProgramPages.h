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
