// The main queue of promises: work posted here runs later, in order, on the main thread's
// event loop, whichever thread posted it.
#pragma once

#include <functional>

namespace async {

class MainQueue {
public:
    /// Runs `work` on the main thread at a later turn of its event loop. Posts keep their
    /// order. Work still waiting when the application ends is dropped without running.
    static void post(std::function<void()> work);
};

} // namespace async
