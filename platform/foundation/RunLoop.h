// Helpers around the main thread's event loop, which is the app's main queue.
#pragma once

#include <functional>

namespace foundation {

class RunLoop {
public:
    /// Runs the current thread's event loop until `condition` holds or `timeoutMs` passes.
    /// Returns whether the condition held. Meant for tests and for the few places that
    /// must wait for an asynchronous answer without blocking event delivery.
    static bool runUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

    /// Runs the current thread's event loop for `ms` milliseconds.
    static void runFor(int ms);

    /// How long the normal shutdown may take after a request to stop. Short, so that a member
    /// who quits never waits on work in progress: everything the app writes is a transaction
    /// of its store or a file replaced whole, so ending in the middle of a write loses that
    /// write alone and leaves what was written before it whole.
    static constexpr unsigned terminationGraceSeconds = 1;

    /// Quits the application when the process receives SIGINT or SIGTERM, so that a
    /// request to stop ends the event loop and runs the normal shutdown. When the process has
    /// not ended terminationGraceSeconds later (its main thread busy or waiting, or a worker
    /// holding up the exit), it writes `farewell` (if any) on the standard error and ends
    /// with `exitStatus` at once.
    static void quitOnTerminationSignals(int exitStatus = 0, const char* farewell = nullptr);
};

} // namespace foundation
