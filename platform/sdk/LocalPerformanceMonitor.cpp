/*
 * Stores the token, whose presence marks the agent as started; starting again replaces it.
 */
#include "platform/sdk/LocalPerformanceMonitor.h"

namespace sdk {

LocalPerformanceMonitor& LocalPerformanceMonitor::shared() {
    static LocalPerformanceMonitor& monitor = *new LocalPerformanceMonitor();
    return monitor;
}

void LocalPerformanceMonitor::start(const QString& token) {
    token_ = token;
}

} // namespace sdk
