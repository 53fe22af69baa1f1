// Delivers what the event loop holds now, without waiting for any time to pass: queued calls
// (animation completions and what they queue in turn) and views that asked to be deleted.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

inline void settle() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace testsupport
