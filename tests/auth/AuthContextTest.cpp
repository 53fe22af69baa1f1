// The fingerprint reader client against a scripted fprintd on a private bus: what the
// capability check reports for each state of the service, how each verdict of a verification
// ends, and that every check claims the reader and gives it back.
#include "platform/auth/AuthContext.h"
#include "platform/auth/FingerprintLockout.h"
#include "tests/support/FingerprintStandIn.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using auth::AuthContext;
using auth::AuthErrorCode;
using Script = testsupport::FingerprintStandIn::Script;
using Policy = AuthContext::Policy;

namespace {

// The scripted service and the lockout count are shared by all tests in the process. SetUp()
// therefore puts back the default script, an empty call list and a count of zero, so that no test
// depends on the one before it.
class AuthContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(standIn().isStarted());
        auth::FingerprintLockout::shared().reset();
        standIn().setScript(Script());
        standIn().clearCalls();
    }
    static testsupport::FingerprintStandIn& standIn() {
        return testsupport::FingerprintStandIn::shared();
    }

    struct Outcome {
        bool success = false;
        std::optional<AuthErrorCode> code;
    };
    /// Evaluates `policy` and waits for the reply.
    static std::optional<Outcome>
    evaluate(AuthContext& context,
             Policy policy = Policy::deviceOwnerAuthenticationWithBiometrics) {
        // Stays empty until the reply arrives. It is checked right after the call, which proves
        // that the reply is never given from inside evaluatePolicy(), and then awaited. If no
        // reply comes in time, the check fails and the caller gets an empty result.
        std::optional<Outcome> outcome;
        context.evaluatePolicy(
            policy, u"Use fingerprint to verify"_qs,
            [&outcome](bool success, const std::optional<auth::AuthError>& error) {
                outcome = Outcome{success, error ? std::optional(error->code()) : std::nullopt};
            });
        EXPECT_FALSE(outcome) << "the reply came inside the call";
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome;
    }
};

TEST_F(AuthContextTest, CapabilityFollowsTheServiceAndTheEnrolledFingers) {
    struct Case {
        const char* name;
        Script script;
        // The error expected from the biometrics policy; none means that the check must succeed.
        std::optional<AuthErrorCode> biometrics;
    };
    Script absent;
    absent.present = false;
    Script noReader;
    noReader.hasDevice = false;
    Script nothingEnrolled;
    nothingEnrolled.enrolledFingers.clear();
    const Case cases[] = {
        {"enrolled finger", Script(), std::nullopt},
        {"service absent", absent, AuthErrorCode::biometryNotAvailable},
        {"no reader", noReader, AuthErrorCode::biometryNotAvailable},
        {"nothing enrolled", nothingEnrolled, AuthErrorCode::biometryNotEnrolled},
    };
    for (const Case& test : cases) {
        standIn().setScript(test.script);
        AuthContext context;
        std::optional<auth::AuthError> error;
        EXPECT_EQ(
            context.canEvaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics, &error),
            !test.biometrics)
            << test.name;
        EXPECT_EQ(error ? std::optional(error->code()) : std::nullopt, test.biometrics)
            << test.name;
        EXPECT_EQ(context.biometryType(), test.biometrics ? AuthContext::BiometryType::none
                                                          : AuthContext::BiometryType::touchID)
            << test.name;
        // No passcode to fall back to: the owner policy fails wherever biometrics fail.
        std::optional<auth::AuthError> ownerError;
        EXPECT_EQ(context.canEvaluatePolicy(Policy::deviceOwnerAuthentication, &ownerError),
                  !test.biometrics);
        if (test.biometrics) {
            ASSERT_TRUE(ownerError);
            // The owner policy reports the missing passcode whatever stopped the biometrics: an
            // absent service and a reader without enrolled fingers both end in passcodeNotSet
            // here.
            EXPECT_EQ(ownerError->code(), AuthErrorCode::passcodeNotSet) << test.name;
        }
    }
}

TEST_F(AuthContextTest, EachVerdictEndsTheCheckAndReleasesTheReader) {
    struct Case {
        const char* name;
        QString result;
        QString claimError;
        std::optional<AuthErrorCode> code;
        QStringList calls;
    };
    // The full sequence of a check that got the reader. A match, a miss, an unplugged reader and a
    // missing verdict all have to end with VerifyStop and Release. When the claim itself is
    // refused, there is nothing to stop or give back, so that case expects Claim alone.
    const QStringList verified{u"Claim"_qs, u"VerifyStart any"_qs, u"VerifyStop"_qs, u"Release"_qs};
    const Case cases[] = {
        {"match", u"verify-match"_qs, {}, std::nullopt, verified},
        {"no match", u"verify-no-match"_qs, {}, AuthErrorCode::authenticationFailed, verified},
        {"reader unplugged", u"verify-disconnected"_qs, {}, AuthErrorCode::systemCancel, verified},
        {"reader busy",
         u"verify-match"_qs,
         u"net.reactivated.Fprint.Error.AlreadyInUse"_qs,
         AuthErrorCode::systemCancel,
         {u"Claim"_qs}},
        {"no verdict", QString(), {}, AuthErrorCode::systemCancel, verified},
    };
    for (const Case& test : cases) {
        Script script;
        script.laterResult = test.result;
        script.claimError = test.claimError;
        standIn().setScript(script);
        standIn().clearCalls();
        AuthContext context;
        // Kept short for the "no verdict" case, which has no result to end it and must run into
        // this limit before it reports systemCancel.
        context.setVerificationTimeout(200);
        const std::optional<Outcome> outcome = evaluate(context);
        ASSERT_TRUE(outcome) << test.name;
        EXPECT_EQ(outcome->success, !test.code) << test.name;
        EXPECT_EQ(outcome->code, test.code) << test.name;
        // The reply may arrive before the last calls have reached the service, so the test waits
        // for their number first. The comparison of the whole list then catches a wrong order or
        // an extra call.
        ASSERT_TRUE(waitFor([&] { return standIn().calls().size() >= test.calls.size(); }));
        EXPECT_EQ(standIn().calls(), test.calls) << test.name;
    }
}

TEST_F(AuthContextTest, TheMembersCancelEndsTheCheck) {
    Script script;
    // With no verdict scripted, the check stays open until it is cancelled.
    script.laterResult = QString();
    standIn().setScript(script);
    AuthContext context;
    std::optional<AuthErrorCode> code;
    context.evaluatePolicy(
        Policy::deviceOwnerAuthenticationWithBiometrics, u"reason"_qs,
        [&code](bool, const std::optional<auth::AuthError>& error) { code = error->code(); });
    // Waiting for VerifyStart makes the cancel meet a verification that is already running, with
    // the reader claimed. Release must then follow, which the last line of the test waits for.
    ASSERT_TRUE(waitFor([&] { return standIn().calls().contains(u"VerifyStart any"_qs); }));
    context.cancelByUser();
    ASSERT_TRUE(waitFor([&] { return code.has_value(); }));
    EXPECT_EQ(code, AuthErrorCode::userCancel);
    ASSERT_TRUE(waitFor([&] { return standIn().calls().contains(u"Release"_qs); }));
}

TEST_F(AuthContextTest, FiveFailedMatchesInARowLockTheReaderOut) {
    Script script;
    script.laterResult = u"verify-no-match"_qs;
    standIn().setScript(script);
    for (int attempt = 0; attempt < auth::FingerprintLockout::failedMatchesAllowed; ++attempt) {
        // A new context for each attempt shows that the misses are counted in the shared lockout
        // and not in the context. The last allowed miss still reports authenticationFailed; the
        // lockout shows from the next check on.
        AuthContext context;
        ASSERT_EQ(evaluate(context)->code, AuthErrorCode::authenticationFailed) << attempt;
    }
    AuthContext context;
    std::optional<auth::AuthError> error;
    EXPECT_FALSE(
        context.canEvaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics, &error));
    EXPECT_EQ(error->code(), AuthErrorCode::biometryLockout);
    // Forgets the calls of the failed attempts, so that the list checked below can hold only what
    // the two locked-out evaluations send.
    standIn().clearCalls();
    EXPECT_EQ(evaluate(context)->code, AuthErrorCode::biometryLockout);
    EXPECT_EQ(evaluate(context, Policy::deviceOwnerAuthentication)->code,
              AuthErrorCode::passcodeNotSet);
    EXPECT_TRUE(standIn().calls().isEmpty()); // the reader is not even claimed

    // A match in between starts the count afresh.
    auth::FingerprintLockout::shared().reset();
    script.verifyResults = {u"verify-no-match"_qs, u"verify-no-match"_qs, u"verify-no-match"_qs,
                            u"verify-no-match"_qs, u"verify-match"_qs};
    standIn().setScript(script);
    // Six attempts against five listed results: four misses, a match, and one more for which
    // laterResult still says no match. That makes five misses in all, enough for a lockout if the
    // match did not clear the count, but only one since the match.
    for (int attempt = 0; attempt < 6; ++attempt)
        evaluate(context);
    EXPECT_TRUE(context.canEvaluatePolicy(Policy::deviceOwnerAuthenticationWithBiometrics));
}

} // namespace
