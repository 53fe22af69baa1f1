// How every test waits: it runs the event loop until what it waits for has happened, never for
// a fixed time. The timeout only bounds a wait that fails; it is generous for a loaded machine
// and the sanitizers, and the result says whether the condition held, so a wait that runs out
// fails the test where it is checked (and not checking it does not compile).
#pragma once

#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <functional>
#include <memory>

namespace testsupport {

inline constexpr int waitTimeoutMs = 10000;
/// For a wait on an answer of many megabytes, which a loaded machine takes some seconds to
/// move across the loopback and refuse.
inline constexpr int bulkAnswerTimeoutMs = 6 * waitTimeoutMs;

/// Runs the event loop until `condition` holds; false when `timeoutMs` passed first.
[[nodiscard]] inline bool waitFor(const std::function<bool()>& condition,
                                  int timeoutMs = waitTimeoutMs) {
    return foundation::RunLoop::runUntil(condition, timeoutMs);
}

/// Runs the event loop until every call queued to the main thread so far has run: a call
/// queued now comes after them. With `hops` above one, also what those calls queue in turn, that
/// many steps deep (a commit of another database instance reaches this one's observers in two).
/// What such calls would have done (a delivery, a completion) has then happened, so its absence
/// can be asserted.
[[nodiscard]] inline bool waitForQueuedCalls(int hops = 1) {
    auto remaining = std::make_shared<int>(hops);
    auto marker = std::make_shared<std::function<void()>>();
    *marker = [remaining, weakMarker = std::weak_ptr<std::function<void()>>(marker)] {
        if (--*remaining > 0) {
            if (auto again = weakMarker.lock())
                QMetaObject::invokeMethod(QCoreApplication::instance(), *again,
                                          Qt::QueuedConnection);
        }
    };
    QMetaObject::invokeMethod(QCoreApplication::instance(), *marker, Qt::QueuedConnection);
    return waitFor([remaining] { return *remaining <= 0; });
}

} // namespace testsupport

// Tests across every folder wait the same way, under the same names.
using testsupport::waitFor;
using testsupport::waitForQueuedCalls;
