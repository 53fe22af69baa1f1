// The requests the service keeps for the tests that read them (TestService::requests): the
// latest ones, at most so many of them and so many bytes of their bodies (by default
// `keptRequests` and `keptBodyBytes`, far more than one test causes), so that a long run holds
// a bounded part of what it received. A recording that keeps nothing (the service run on its
// own, where nothing reads them) only counts them.
//
// Not guarded: its owner holds the lock around every call.
#pragma once

#include "tools/test-service/TestService.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace testservice {

class RequestRecording {
public:
    static constexpr std::size_t keptRequests = 20000;
    static constexpr std::size_t keptBodyBytes = 256 * 1024 * 1024;

    explicit RequestRecording(std::size_t maximumRequests = keptRequests,
                              std::size_t maximumBodyBytes = keptBodyBytes)
        : maximumRequests_(maximumRequests), maximumBodyBytes_(maximumBodyBytes) {}

    /// Whether requests added from now on are kept; those kept so far go when not.
    void setKept(bool kept);
    /// Records `request`; the oldest ones go while the recording is over a bound (the latest
    /// stays, whatever its size).
    void add(RecordedRequest request);
    /// The kept requests, oldest first.
    std::vector<RecordedRequest> requests() const;
    /// How many requests were added since the last clear(), kept or not.
    std::size_t count() const { return count_; }
    void clear();

private:
    std::size_t maximumRequests_;
    std::size_t maximumBodyBytes_;
    bool kept_ = true;
    std::deque<RecordedRequest> requests_;
    std::size_t bodyBytes_ = 0;
    std::size_t count_ = 0;
};

} // namespace testservice
