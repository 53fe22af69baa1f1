// The full-screen native video player on the contact sheet with its controls moved by the
// member: halfway through the clip, with the sound on and turned down.
#pragma once

namespace ui {
class Window;
}

namespace screens::nativevideopages {

void controlsHalfway(ui::Window& window);

} // namespace screens::nativevideopages
