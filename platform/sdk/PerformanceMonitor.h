// The performance-monitoring agent as the app sees it: started once at launch with its token.
#pragma once

#include <QString>

namespace sdk {

class PerformanceMonitor {
public:
    virtual ~PerformanceMonitor() = default;
    virtual void start(const QString& token) = 0;
};

} // namespace sdk
