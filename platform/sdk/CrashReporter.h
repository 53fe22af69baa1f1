// The crash reporter as the app sees it: started once at launch, and told of errors that did
// not stop the app.
#pragma once

#include <QString>

namespace sdk {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void start() = 0;
    /// Records an error the app survived. Callable from any thread.
    virtual void recordError(const QString& domain, int code, const QString& description) = 0;
};

} // namespace sdk
