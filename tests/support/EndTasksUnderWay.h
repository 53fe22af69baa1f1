// Ends the tasks that session managers have under way when a test ends, so that no completion
// reaches the next test (or the end of the program, where a queued call that holds a screen
// must not be left).
#pragma once

#include "platform/net/SessionManager.h"
#include "tests/support/WaitFor.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <vector>

namespace testsupport {

/// Cancels what `managers` have under way until nothing is. A cancelled task completes on a
/// later turn of the event loop, and its completion may start the next request of a chain, at
/// once or after a hop or two through the main queue; so each round cancels, then runs what the
/// main queue holds, and the rounds go on until some in a row found nothing under way. False
/// when requests kept coming for the whole of a wait's timeout.
[[nodiscard]] inline bool endTasksUnderWay(const std::vector<net::SessionManager*>& managers) {
    const auto underWay = [&] {
        return std::any_of(
            managers.begin(), managers.end(),
            [](const net::SessionManager* manager) { return !manager->tasks().empty(); });
    };
    const int quietRoundsNeeded = 3;
    const QDeadlineTimer deadline(waitTimeoutMs);
    for (int quietRounds = 0; quietRounds < quietRoundsNeeded;) {
        if (deadline.hasExpired())
            return false;
        const bool wasUnderWay = underWay();
        for (net::SessionManager* manager : managers)
            manager->cancelAllTasks();
        if (!waitForQueuedCalls())
            return false;
        quietRounds = wasUnderWay || underWay() ? 0 : quietRounds + 1;
    }
    return true;
}

} // namespace testsupport
