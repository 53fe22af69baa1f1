/*
 * Gives each error kind its domain and records it with a fixed code, so the domain tells kinds
 * apart.
 */
#include "Lib/NonFatalError.h"

namespace ferrolin {

QString rawValue(NonFatalError error) {
    switch (error) {
    case NonFatalError::feedFetch:
        return u"com.ferrolin.feed-fetch"_qs;
    case NonFatalError::feedStore:
        return u"com.ferrolin.feed-store"_qs;
    case NonFatalError::feedDisplay:
        return u"com.ferrolin.feed-display"_qs;
    }
    // Reached only by a value outside the enumerators.
    return u"com.ferrolin.feed-fetch"_qs;
}

void recordNonFatalError(sdk::CrashReporter& reporter, NonFatalError error,
                         const QString& description) {
    reporter.recordError(rawValue(error), 1, description);
}

} // namespace ferrolin
