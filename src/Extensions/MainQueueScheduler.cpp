/*
 * Turns a delay in seconds into a call of the main queue's asyncAfter, in whole milliseconds.
 */
#include "Extensions/MainQueueScheduler.h"

#include "platform/foundation/DispatchQueue.h"

#include <cmath>

namespace ferrolin {

MainQueueScheduler mainQueueScheduler() {
    return [](double seconds, std::function<void()> task) {
        // 0.25 becomes 250; zero, negative and NaN delays fail the comparison and become 0.
        const int milliseconds = seconds > 0 ? int(std::lround(seconds * 1000)) : 0;
        foundation::DispatchQueue::main().asyncAfter(milliseconds, std::move(task));
    };
}

} // namespace ferrolin
