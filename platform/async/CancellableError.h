// An error that can say it stands for a cancellation. Promise chains skip such errors in
// their catch and recover steps unless asked to see every error, so that a flow the user
// stopped ends quietly.
#pragma once

namespace async {

class CancellableError {
public:
    virtual ~CancellableError() = default;
    /// Whether this error reports a cancellation rather than a failure.
    virtual bool isCancelled() const = 0;
};

} // namespace async
