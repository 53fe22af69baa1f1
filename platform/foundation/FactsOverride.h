// Facts about the machine that tests may replace: the override, when set, stands in for what
// the machine reports, for every thread.
#pragma once

#include <mutex>
#include <optional>

namespace foundation {

template <typename Facts> class FactsOverride {
public:
    /// The override in force, or nothing.
    std::optional<Facts> get() const {
        std::lock_guard lock(mutex_);
        return facts_;
    }
    void set(const Facts& facts) {
        std::lock_guard lock(mutex_);
        facts_ = facts;
    }
    void reset() {
        std::lock_guard lock(mutex_);
        facts_.reset();
    }

private:
    mutable std::mutex mutex_;
    std::optional<Facts> facts_;
};

} // namespace foundation
