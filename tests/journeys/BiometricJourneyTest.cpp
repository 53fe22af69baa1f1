// A member who turned on fingerprint unlock starts the app again: the lock covers it until the
// finger on the reader (the scripted reader on its private bus) matches, then the home feed
// comes.
#include "tests/journeys/JourneyTest.h"

#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricLoginViewController.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "platform/auth/FingerprintLockout.h"
#include "platform/ui/Label.h"
#include "tests/support/FingerprintStandIn.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class BiometricJourneyTest : public JourneyTest {
protected:
    static testsupport::FingerprintStandIn& reader() {
        return testsupport::FingerprintStandIn::shared();
    }
    void SetUp() override {
        JourneyTest::SetUp();
        ASSERT_TRUE(reader().isStarted());
        reader().setScript({});
        reader().clearCalls();
        auth::FingerprintLockout::shared().reset();
        Persister::shared().setBool(
            false, QString::fromLatin1(
                       BiometricModuleController::Constants::biometricConfigLaunchedInAppKey));
    }
    void TearDown() override {
        JourneyTest::TearDown();
        // Later tests find no reader, as on a machine without one.
        testsupport::FingerprintStandIn::Script absent;
        absent.present = false;
        reader().setScript(absent);
        SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({});
    }
};

TEST_F(BiometricJourneyTest, TheLockAtTheNextStartOpensToAMatchingFinger) {
    signInToSeededProgram(101);
    SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({101});
    startApp();
    BiometricLoginViewController* lock = nullptr;
    ASSERT_TRUE(waitFor([&] {
        lock = shownController<BiometricLoginViewController>(root());
        return lock != nullptr;
    }));
    EXPECT_EQ(lock->programLabel()->text(), u"Northwind Voices"_qs);
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(reader().calls().count(u"Claim"_qs), 1);
    EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
    EXPECT_TRUE(waitFor([] { return !service().requestsTo("GET", "/api/v2/feed").empty(); }));
}

} // namespace
