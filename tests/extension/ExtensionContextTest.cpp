// A request ends once: the first completion or cancellation counts and is told once.
#include "platform/extension/ExtensionContext.h"

#include <gtest/gtest.h>

using extension::ExtensionContext;
using extension::ExtensionError;

// Both contexts report to one recorder, so a count of 1 after three calls on the first, and of 2
// after two calls on the second, shows that each told only its first end. The stored error follows
// the same rule: a later cancellation neither replaces the first error nor gives one to a request
// that has already completed.
TEST(ExtensionContext, TheFirstEndCountsAndIsToldOnce) {
    int told = 0;
    std::optional<ExtensionContext::Outcome> last;
    const auto record = [&](ExtensionContext::Outcome outcome,
                            const std::optional<ExtensionError>&) {
        ++told;
        last = outcome;
    };
    ExtensionContext cancelled({}, record);
    cancelled.cancelRequestWithError(ExtensionError{u"com.corvantis.share"_qs, 0, QString()});
    cancelled.completeRequestReturningItems();
    cancelled.cancelRequestWithError(ExtensionError{u"other"_qs, 9, QString()});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(cancelled.outcome(), ExtensionContext::Outcome::cancelled);
    EXPECT_EQ(cancelled.cancelError()->domain, u"com.corvantis.share"_qs);

    ExtensionContext completed({}, record);
    completed.completeRequestReturningItems();
    completed.cancelRequestWithError(ExtensionError{u"other"_qs, 9, QString()});
    EXPECT_EQ(told, 2);
    EXPECT_EQ(last, ExtensionContext::Outcome::completed);
    EXPECT_FALSE(completed.cancelError());
}
