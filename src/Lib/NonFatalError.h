// The errors the app survives but wants to hear about: each kind is an error domain, recorded
// with code 1 and a description through the crash reporter.
#pragma once

#include "platform/sdk/CrashReporter.h"

#include <QString>

namespace ferrolin {

enum class NonFatalError {
    feedFetch,
    feedStore,
    feedDisplay,
};

/// The domain of `error`: "com.ferrolin.feed-fetch", "com.ferrolin.feed-store",
/// "com.ferrolin.feed-display" (a stored feed that a screen could not show).
QString rawValue(NonFatalError error);

/// Records `error` with code 1 and `description` through `reporter`.
void recordNonFatalError(sdk::CrashReporter& reporter, NonFatalError error,
                         const QString& description);

} // namespace ferrolin
