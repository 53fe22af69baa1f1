// Facts about the machine that tests may replace. A class that reports facts derives from
// OverridableFacts<itself, its facts> and gives `static Facts system()`, what the machine
// reports; the override, while set, stands in for that on every thread.
#pragma once

#include <mutex>
#include <optional>

namespace foundation {

template <typename Reporter, typename Facts> class OverridableFacts {
public:
    /// The facts in force: the override when one is set, else what this machine reports.
    static Facts current() {
        {
            Slot& slot = overrideSlot();
            std::lock_guard lock(slot.mutex);
            if (slot.facts)
                return *slot.facts;
        }
        return Reporter::system();
    }

    static void setOverride(const Facts& facts) {
        Slot& slot = overrideSlot();
        std::lock_guard lock(slot.mutex);
        slot.facts = facts;
    }

    static void resetOverride() {
        Slot& slot = overrideSlot();
        std::lock_guard lock(slot.mutex);
        slot.facts.reset();
    }

private:
    struct Slot {
        std::mutex mutex;
        std::optional<Facts> facts;
    };

    static Slot& overrideSlot() {
        static Slot slot;
        return slot;
    }
};

} // namespace foundation
