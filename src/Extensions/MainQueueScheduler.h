// Work that a transient view or presenter runs on the main queue some seconds from now (the
// end of a toast's hold, a banner's display time). Each of them keeps a scheduler it was given,
// the main queue's by default, so that a test can hold the work and run it when it chooses
// instead of waiting out the seconds.
#pragma once

#include <functional>

namespace ferrolin {

/// Runs `task` on the main queue after `seconds`.
using MainQueueScheduler = std::function<void(double seconds, std::function<void()> task)>;

/// The main queue itself: `task` runs on the main thread once `seconds` have passed.
MainQueueScheduler mainQueueScheduler();

} // namespace ferrolin
