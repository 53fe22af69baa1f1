#include "platform/webimage/ImageOperation.h"

namespace webimage {

void ImageOperation::cancel() {
    if (cancelled_ || finished_)
        return;
    cancelled_ = true;
    // Moved out first: either call may drop the last reference to this operation.
    const std::function<void()> stopWork = std::exchange(stopWork_, {});
    const std::function<void()> release = std::exchange(release_, {});
    if (stopWork)
        stopWork();
    if (release)
        release();
}

} // namespace webimage
