// Signing out, for each reason: what is cancelled, told to the service, emptied and kept, and
// whether the root is shown again.
#include "tests/shell/ShellEnvironment.h"

#include "Application/ZRLogoutAction.h"
#include "Lib/AssistantStore.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/UniqueIdentifier.h"
#include "Models/BrandedImage.h"
#include "Models/BrandingAssetsManager.h"
#include "Models/ChannelDecodable.h"
#include "Models/ChannelObject.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;

namespace {

// Each logout test signs a member in through the shared session, runs ZRLogoutAction and then
// reads back the places it may have touched: session, stores, defaults, files, router and requests
// received by the test service. Those places are largely process-wide singletons, so what one case
// leaves behind would reach the next unless the fixture is torn down in between. The last test
// stops earlier, at the confirmation alert, and only checks which callback runs.
class LogoutTest : public ShellTest {
protected:
    /// A member of program 101 with biometric unlock, stored data, a badge, a branding image
    /// and a value in the shared defaults.
    void signedInWithData() {
        SessionCache& session = SessionCache::sharedInstance();
        session.setSessionId(u"s-1"_qs);
        session.setProgram(seededProgram(101));
        // Two programs are listed so that the test can tell removing one id from clearing the set:
        // signing out of 101 must leave {202}.
        session.setProgramIdsWithBiometricsConfigured({101, 202});
        ChannelDecodable channel;
        channel.id.intValue = 1;
        channel.name = u"One"_qs;
        Storage::shared().storeChannels({channel});
        Storage::shared().updateAssistantSectionArray({AssistantSectionObject()}, u"search"_qs,
                                                      AssistantStore::shared(), false);
        ui::Application::shared().setApplicationIconBadgeNumber(3);
        // QFile does not create missing directories, so the folder has to exist before the open
        // below.
        QDir().mkpath(BrandingAssetsManager::defaultManager().assetsDirectoryPath().toLocalFile());
        QFile branding(brandedFilePath(BrandedImage::splash).toLocalFile());
        ASSERT_TRUE(branding.open(QIODevice::WriteOnly));
        branding.write("png");
        branding.close();
        Persister::shared().setBool(true, u"someSetting"_qs);
    }
    /// Both the object database and the assistant's in-memory store.
    static bool storeIsEmpty() {
        return objectdb::Database::open()
                   ->objects(QString::fromLatin1(ChannelObject::typeName))
                   .isEmpty() &&
               AssistantStore::shared()
                   ->objects(QString::fromLatin1(AssistantSectionObject::typeName))
                   .isEmpty();
    }
};

TEST_F(LogoutTest, TeardownByReason) {
    struct Case {
        LogoutReason reason;
        bool clearsDefaults;
        bool removesBranding;
        bool showsRoot;
    };
    const Case cases[] = {
        {LogoutReason::userAction, true, true, true},
        {LogoutReason::apiFailure, false, true, true},
        {LogoutReason::switchToNewProgram, false, false, false},
    };
    // Read once before the loop, so the identifier must outlive all three logouts, including the
    // one that clears the defaults.
    const QString installation = UniqueIdentifier().value();
    for (const Case& test : cases) {
        SCOPED_TRACE(int(test.reason));
        // The framework already ran SetUp before this body and runs TearDown after it, so the pair
        // must bear being repeated.
        SetUp();
        showWindow();
        // Drops whatever showing the window recorded, so that the front entry checked below comes
        // from the logout.
        router->destinations.clear();
        signedInWithData();
        ZRLogoutAction::logout(test.reason);

        const SessionCache& session = SessionCache::sharedInstance();
        EXPECT_FALSE(session.hasPersistedSession());
        EXPECT_FALSE(session.program());
        EXPECT_EQ(session.programIdsWithBiometricsConfigured(), std::set<qint64>{202});
        EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
        EXPECT_TRUE(storeIsEmpty());
        ASSERT_TRUE(waitForTrackedEvents());
        EXPECT_FALSE(queuedEvents(u"UserLogOut:success"_qs).isEmpty());
        // The setting was stored as true, so it reads false where the defaults are cleared and
        // true where they are kept.
        EXPECT_EQ(Persister::shared().boolean(u"someSetting"_qs), !test.clearsDefaults);
        EXPECT_EQ(UniqueIdentifier().value(), installation);
        // The request may arrive after logout returns, and calling back() on an empty list would
        // be undefined, hence a fatal check first.
        ASSERT_TRUE(
            waitFor([] { return !service().requestsTo("PUT", "/api/v2/sessions").empty(); }));
        const QJsonObject unprotect =
            QJsonDocument::fromJson(
                QByteArray::fromStdString(
                    service().requestsTo("PUT", "/api/v2/sessions").back().body))
                .object();
        EXPECT_EQ(unprotect.value(u"program_id"_qs).toInt(), 101);
        // A missing key gives an undefined value, which does not equal false, so the field must
        // really be sent.
        EXPECT_EQ(unprotect.value(u"protected"_qs), false);
        if (test.removesBranding)
            EXPECT_TRUE(waitFor([] {
                return !QFile::exists(brandedFilePath(BrandedImage::splash).toLocalFile());
            }));
        else
            EXPECT_TRUE(QFile::exists(brandedFilePath(BrandedImage::splash).toLocalFile()));
        // The empty check guards front(); with no destination recorded the result is false, as
        // switchToNewProgram expects.
        EXPECT_EQ(!router->destinations.empty() &&
                      router->destinations.front() == qint64(Destination::root),
                  test.showsRoot);
        TearDown();
    }
}

TEST_F(LogoutTest, WithoutBiometricUnlockTheServiceIsNotTold) {
    showWindow();
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    ZRLogoutAction::logout(LogoutReason::apiFailure);
    // The second call finds the session already signed out and must not produce a request either.
    ZRLogoutAction::logout(LogoutReason::apiFailure);
    // Absence proves something only once nothing is pending: queued calls are drained first, as
    // they may start requests, then running requests finish.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/sessions").empty());
}

TEST_F(LogoutTest, ConfirmationListsCancelFirstAndPrefersSignOut) {
    showIdleWindow();
    int confirmed = 0;
    int cancelled = 0;
    ZRLogoutAction::confirmLogout(
        root(), [&] { ++confirmed; }, [&] { ++cancelled; });
    auto* alert = dynamic_cast<ui::AlertController*>(root()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), u"Are you sure?"_qs);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), u"Cancel"_qs);
    EXPECT_EQ(alert->actions()[1]->title(), u"Sign Out"_qs);
    EXPECT_EQ(alert->preferredAction(), alert->actions()[1]);
    // The first call fetches the handler and the second runs it, as a tap on Cancel would.
    alert->actions()[0]->handler()();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
}

} // namespace
