// Screens of the platform's widgets on their own, with fixed sample content, so that they are
// looked at again whenever the platform changes.
#pragma once

namespace ui {
class Window;
}

namespace screens::platformpages {

/// A tab bar of three navigation stacks; the first shows a label, an image and buttons.
void barsAndSampleScreen(ui::Window& window);
/// A plain table of 30 rows with the built-in text label and accessories.
void table(ui::Window& window);
/// The toast over a screen, and the bottom banner with its Retry button.
void toastAndBanner(ui::Window& window);
/// The status-bar alert and the in-app notification pill.
void topAlerts(ui::Window& window);
/// Buttons (plain, rounded, app, loading, clear-all in both states) and the spinners.
void buttonsAndSpinners(ui::Window& window);
/// Switches, a segmented control, progress bars, text fields and a text view.
void valueControlsAndInput(ui::Window& window);
/// The picker sheet presented over a screen.
void picker(ui::Window& window);
/// The modal progress HUD over a screen.
void progressHUD(ui::Window& window);

} // namespace screens::platformpages
