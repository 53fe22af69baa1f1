// An answer of the test service that waits until the test lets it go, so that the test can look
// at the app while a request is under way. The service's handler waits on the service's thread
// (at most ten seconds unless told otherwise, so a test that fails early never leaves the
// service stuck); the holder lets it go when it goes itself, however the test ends.
#pragma once

#include "tools/test-service/TestService.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace testsupport {

class HeldAnswer {
public:
    /// Holds each answer at most `longest`.
    explicit HeldAnswer(std::chrono::milliseconds longest = std::chrono::seconds(10))
        : longest_(longest) {}
    ~HeldAnswer() { release(); }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    /// A handler that waits until `release`, then answers as `answer` does.
    testservice::Handler holding(testservice::Handler answer) const {
        return [gate = gate_, longest = longest_,
                answer = std::move(answer)](const testservice::RecordedRequest& request) {
            std::unique_lock lock(gate->mutex);
            gate->released.wait_for(lock, longest, [&] { return gate->open; });
            lock.unlock();
            return answer(request);
        };
    }

    /// Lets every held answer, and every later one, go.
    void release() const {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->released.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
    };
    std::chrono::milliseconds longest_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

} // namespace testsupport
