// The time that animations and scrolling motions follow, and the frames that move them.
//
// Normally it is the monotonic clock, and each running motion is stepped by a timer of its own
// every frame. A test can hold the clock: time then stands still until the test advances it,
// and every advance steps each running motion once, so that nothing waits in real time.
#pragma once

#include <QtGlobal>
#include <functional>

namespace ui {

class FrameClock {
public:
    FrameClock() = delete;

    /// Milliseconds on the clock; they only grow.
    static qint64 nowMs();

    /// Holds the clock (time stands still until advanced) or lets it run again from where
    /// it stands.
    static void setHeld(bool held);
    static bool isHeld();
    /// Moves held time `milliseconds` forward, then gives every frame listener a frame.
    static void advance(qint64 milliseconds);

    /// `step` is called on every advance of held time until the listener is removed.
    static int addFrameListener(std::function<void()> step);
    static void removeFrameListener(int listener);
};

} // namespace ui
