// Holds the frame clock for one test: animations and scrolling motions move only when the test
// advances time, and then at once, without waiting.
#pragma once

#include "platform/ui/FrameClock.h"

#include <QCoreApplication>
#include <algorithm>

namespace testsupport {

class HeldTime {
public:
    HeldTime() { ui::FrameClock::setHeld(true); }
    ~HeldTime() { ui::FrameClock::setHeld(false); }
    HeldTime(const HeldTime&) = delete;
    HeldTime& operator=(const HeldTime&) = delete;

    /// Moves time `milliseconds` forward, frame by frame, delivering after each frame what it
    /// finished (completions run on the next turn of the event loop).
    void advance(qint64 milliseconds) {
        constexpr qint64 frame = 16;
        for (qint64 passed = 0; passed < milliseconds; passed += frame) {
            ui::FrameClock::advance(std::min(frame, milliseconds - passed));
            QCoreApplication::processEvents();
        }
    }
};

} // namespace testsupport
