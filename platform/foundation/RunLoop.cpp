#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace foundation {

namespace {
// How often a wait looks again at what it waits for when no event has come.
constexpr int wakeIntervalMs = 2;

int signalSockets[2] = {-1, -1};
volatile std::sig_atomic_t stopRequested = 0;
int fallbackExitStatus = 0;
// Copied once when the handlers are installed: the handler may only read plain memory.
char fallbackFarewell[256] = {};
std::size_t fallbackFarewellLength = 0;

void onTerminationSignal(int) {
    // Only async-signal-safe work here: the event loop reads the byte and quits, and the
    // alarm ends the process should the loop not get to it in time.
    if (stopRequested)
        return;
    stopRequested = 1;
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(signalSockets[0], &byte, 1);
    ::alarm(RunLoop::terminationGraceSeconds);
}

void onGraceExpired(int) {
    if (fallbackFarewellLength > 0) [[maybe_unused]]
        auto written = ::write(STDERR_FILENO, fallbackFarewell, fallbackFarewellLength);
    ::_exit(fallbackExitStatus);
}
} // namespace

bool RunLoop::runUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The thread sleeps between events rather than asking for them in a tight loop: a spinning
    // waiter takes a core from the threads doing the work it waits for. What it waits for may
    // change on another thread without posting anything here, so a timer wakes it regularly.
    const bool canSleep = QThread::currentThread()->eventDispatcher() != nullptr;
    QTimer wake;
    if (canSleep) {
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(wakeIntervalMs);
    }
    const QEventLoop::ProcessEventsFlags flags =
        canSleep ? QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents;
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(flags);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!canSleep)
            QThread::msleep(1);
    }
    return true;
}

void RunLoop::runFor(int ms) {
    runUntil([] { return false; }, ms);
}

void RunLoop::quitOnTerminationSignals(int exitStatus, const char* farewell) {
    if (signalSockets[0] != -1)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    fallbackExitStatus = exitStatus;
    if (farewell) {
        fallbackFarewellLength = std::min(std::strlen(farewell), sizeof fallbackFarewell);
        std::memcpy(fallbackFarewell, farewell, fallbackFarewellLength);
    }
    auto* notifier =
        new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char byte = 0;
        [[maybe_unused]] auto got = ::read(signalSockets[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    struct sigaction expiry = {};
    expiry.sa_handler = onGraceExpired;
    sigemptyset(&expiry.sa_mask);
    sigaction(SIGALRM, &expiry, nullptr);
}

} // namespace foundation
