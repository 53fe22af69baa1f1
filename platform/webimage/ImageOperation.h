// The handle of one image load: the caller keeps it to cancel the load.
//
// The image manager holds a load's operation until the load has delivered its result or was
// cancelled; a caller that holds it weakly sees it vanish then. Cancelling stops the load's
// work that nobody else waits for, and the load's completion is then never called.
#pragma once

#include <functional>
#include <utility>

namespace webimage {

class ImageOperation {
public:
    ImageOperation() = default;
    ImageOperation(const ImageOperation&) = delete;
    ImageOperation& operator=(const ImageOperation&) = delete;

    /// Cancels the load; does nothing when it finished or was cancelled before.
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

private:
    friend class ImageManager;

    bool cancelled_ = false;
    bool finished_ = false;
    /// Stops the part of the load under way now (a download); replaced as the load moves on.
    std::function<void()> stopWork_;
    /// Lets the manager forget the operation.
    std::function<void()> release_;
};

} // namespace webimage
