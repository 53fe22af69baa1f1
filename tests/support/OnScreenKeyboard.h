// While it lives, the keyboard notifications describe the platform's on-screen keyboard
// instead of the desktop's hardware keyboard (a frame of no height), so that a test sees the
// screens make room for it.
#pragma once

#include "platform/ui/Keyboard.h"

namespace testsupport {

class OnScreenKeyboard {
public:
    OnScreenKeyboard() { ui::Keyboard::shared().setHeight(ui::Keyboard::onScreenHeight); }
    ~OnScreenKeyboard() { ui::Keyboard::shared().setHeight(0); }
    OnScreenKeyboard(const OnScreenKeyboard&) = delete;
    OnScreenKeyboard& operator=(const OnScreenKeyboard&) = delete;
};

} // namespace testsupport
