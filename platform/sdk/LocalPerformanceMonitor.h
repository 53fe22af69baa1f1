// The performance-monitoring agent of this desktop build: it remembers that it was started
// (the token stays in memory only) and sends nothing.
#pragma once

#include "platform/sdk/PerformanceMonitor.h"

#include <optional>

namespace sdk {

class LocalPerformanceMonitor : public PerformanceMonitor {
public:
    /// The process's agent.
    static LocalPerformanceMonitor& shared();

    void start(const QString& token) override;
    bool isStarted() const { return token_.has_value(); }
    /// The token it was started with.
    std::optional<QString> token() const { return token_; }

private:
    std::optional<QString> token_;
};

} // namespace sdk
