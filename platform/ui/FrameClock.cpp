/*
 * Keeps one shared clock that either runs from a monotonic timer plus an offset or stands at a
 * held value, together with the listeners that advance() steps. On a running clock advance()
 * returns at once, without moving time or calling a listener.
 */
#include "platform/ui/FrameClock.h"

#include <QElapsedTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace ui {

namespace {

struct State {
    QElapsedTimer running;
    qint64 offset = 0;            // added to the running clock
    std::optional<qint64> heldAt; // the time that stands while held
    std::map<int, std::function<void()>> listeners;
    int nextListener = 1;
};

State& state() {
    static State shared = [] {
        State made;
        made.running.start();
        return made;
    }();
    return shared;
}

} // namespace

qint64 FrameClock::nowMs() {
    const State& clock = state();
    return clock.heldAt ? *clock.heldAt : clock.running.elapsed() + clock.offset;
}

void FrameClock::setHeld(bool held) {
    State& clock = state();
    if (held == clock.heldAt.has_value())
        return;
    if (held) {
        clock.heldAt = nowMs();
    } else {
        // Lets the clock go on from the held value: held at 500 with the timer now at 800, the
        // offset becomes -300 and nowMs() continues from 500.
        clock.offset = *clock.heldAt - clock.running.elapsed();
        clock.heldAt.reset();
    }
}

bool FrameClock::isHeld() {
    return state().heldAt.has_value();
}

void FrameClock::advance(qint64 milliseconds) {
    State& clock = state();
    if (!clock.heldAt)
        return;
    *clock.heldAt += std::max<qint64>(0, milliseconds);
    // A step may add or remove listeners: step those registered now that are still there.
    std::vector<int> now;
    for (const auto& [id, step] : clock.listeners)
        now.push_back(id);
    for (int id : now) {
        const auto found = clock.listeners.find(id);
        if (found != clock.listeners.end()) {
            // A copy, because a step may remove its own listener, which would destroy the function
            // while it runs.
            const std::function<void()> step = found->second;
            step();
        }
    }
}

int FrameClock::addFrameListener(std::function<void()> step) {
    State& clock = state();
    const int id = clock.nextListener++;
    clock.listeners.emplace(id, std::move(step));
    return id;
}

void FrameClock::removeFrameListener(int listener) {
    state().listeners.erase(listener);
}

} // namespace ui
