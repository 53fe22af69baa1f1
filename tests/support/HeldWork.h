// A main-queue scheduler for tests: delayed work is kept with its delay and runs only when the
// test says so, so no test waits out the seconds.
#pragma once

#include "Extensions/MainQueueScheduler.h"

#include <functional>
#include <utility>
#include <vector>

namespace testsupport {

/// Delayed work kept with its delay, run only when the test says so.
struct HeldWork {
    std::vector<std::pair<double, std::function<void()>>> tasks;

    ferrolin::MainQueueScheduler scheduler() {
        return [this](double seconds, std::function<void()> task) {
            tasks.emplace_back(seconds, std::move(task));
        };
    }
    std::vector<double> delays() const {
        std::vector<double> result;
        for (const auto& task : tasks)
            result.push_back(task.first);
        return result;
    }
    /// Runs (and forgets) what is held now; work it schedules stays held.
    void runAll() {
        auto now = std::move(tasks);
        tasks.clear();
        for (auto& task : now)
            task.second();
    }
};

} // namespace testsupport
