// Pages of biometric unlock on the contact sheet.
#pragma once

namespace ui {
class Window;
}

namespace biometricpages {

/// The lock screen in its biometric mode.
void lockScreen(ui::Window& window);
/// The lock screen's password panel with the service's error under the field.
void lockScreenPassword(ui::Window& window);
/// The offer to turn unlock on, over the screen it was asked from.
void offerSheet(ui::Window& window);
/// The confirmation before unlock is turned off.
void turnOffAlert(ui::Window& window);

} // namespace biometricpages
