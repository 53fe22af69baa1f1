// Push on the desktop: the stand-in's device token and its upload, payloads handed to the
// running app (the in-app path while it is in use, a desktop notification otherwise, from a
// notification server stand-in on a private session bus), and the launcher badge's signal.
#include "tests/shell/DBusStandIns.h"
#include "tests/shell/PrivateSessionBus.h"
#include "tests/shell/ShellEnvironment.h"

#include "Application/ApplicationController.h"
#include "Application/PushNotificationDeviceAPI.h"
#include "Application/ZRApplicationBadgeController.h"
#include "Lib/AppInstance.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/push/DesktopNotifications.h"
#include "platform/push/LauncherBadge.h"
#include "platform/push/LocalPushService.h"
#include "platform/ui/Application.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;

namespace {

// Stands in for the app's deep link handling and opens nothing. Each openLink call is kept in
// order and answered with true, so a test can see which link came, with what title, and whether it
// counts as the member's own action.
class PushRecordingDeeplinks : public DeeplinkHandling {
public:
    bool openLink(const QUrl& url, const std::optional<QString>& title, bool initiated) override {
        links.append({url, title, initiated});
        return true;
    }
    bool open(const QUrl&) override { return false; }
    void openDeferredDeepLink() override {}
    struct Link {
        QUrl url;
        std::optional<QString> title;
        bool initiated;
    };
    QList<Link> links;
};

// A body that is not a JSON object gives an empty object, so the size checks of the caller fail
// instead of the parsing.
QJsonObject bodyOf(const testservice::RecordedRequest& request) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

class PushTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the private bus.
        ASSERT_FALSE(privateSessionBusAddress().isEmpty()) << "no dbus-daemon";
        // Must be read before the recorder takes its place; TearDown puts this controller back for
        // later tests.
        launched = ApplicationController::shared().deeplinkController();
        deeplinks = std::make_shared<PushRecordingDeeplinks>();
        ApplicationController::shared().setDeeplinkController(deeplinks);
    }
    void TearDown() override {
        // The application object is shared between tests, and a test that an ASSERT ends early may
        // leave it Active, which would send later payloads down the in-app path.
        ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
        ApplicationController::shared().setDeeplinkController(launched);
        ShellTest::TearDown();
    }

    std::shared_ptr<DeeplinkHandling> launched;
    std::shared_ptr<PushRecordingDeeplinks> deeplinks;
};

TEST(PushTokenTest, BytesAreTwoLowerCaseHexDigitsEach) {
    // Byte 2 is 2 * 8 + 2 = 18, or 12 in hex, which with the two bytes set below gives the start
    // 0aab12. The 10 shows that a leading zero is kept, and 0xAB that a byte with its high bit set
    // still gives two digits where char is signed.
    QByteArray token(32, '\0');
    for (int index = 0; index < 32; ++index)
        token[index] = char(index * 8 + 2);
    token[0] = char(10);
    token[1] = char(0xAB);
    const QString text = PushNotificationDeviceAPI::tokenString(token);
    EXPECT_EQ(text.size(), 64);
    EXPECT_TRUE(text.startsWith(u"0aab12"_qs));
    EXPECT_EQ(text, text.toLower());
}

TEST_F(PushTest, RegistrationMakesOneTokenAndUploadsItForTheSignedInProgram) {
    SessionCache& session = SessionCache::sharedInstance();
    ApplicationController& controller = ApplicationController::shared();
    // Not signed in: registered, but nothing is sent.
    controller.registerForPushNotifications();
    EXPECT_TRUE(controller.isRegisteredForRemoteNotifications());
    // The file holds the 32 raw bytes; the upload carries them as 64 hex digits.
    const QFileInfo tokenFile(AppInstance::key() + u"/push-device-token"_qs);
    EXPECT_EQ(tokenFile.size(), 32);
    // Masks out the owner's bits: what is left must be empty, so neither the group nor others can
    // read or write the token.
    EXPECT_EQ(tokenFile.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // That nothing was sent can only be checked once the work has settled. Queued calls run first
    // because they may start a request, and then the requests are waited for.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("POST", "/api/v1/push_notification_devices").empty());

    // Signed in: the one device object, for the program.
    session.setSessionId(u"s1"_qs);
    session.setProgram(seededProgram(101));
    controller.registerForPushNotifications();
    ASSERT_TRUE(waitFor([] {
        return service().requestsTo("POST", "/api/v1/push_notification_devices").size() == 1;
    }));
    const QJsonObject body =
        bodyOf(service().requestsTo("POST", "/api/v1/push_notification_devices").front());
    const QJsonArray devices = body.value(u"push_notification_devices"_qs).toArray();
    ASSERT_EQ(body.size(), 1);
    ASSERT_EQ(devices.size(), 1);
    const QJsonObject device = devices.first().toObject();
    // QJsonObject returns its keys sorted, so this list has to be in alphabetical order whatever
    // the order of insertion.
    EXPECT_EQ(device.keys(),
              (QStringList{u"app_identifier"_qs, u"platform"_qs, u"program_id"_qs, u"token"_qs}));
    EXPECT_EQ(device.value(u"app_identifier"_qs).toString(),
              foundation::Bundle::main().bundleIdentifier().value_or(QString()));
    EXPECT_EQ(device.value(u"platform"_qs).toString(), u"ios"_qs);
    // The id travels as a string: toString would give an empty string for a JSON number.
    EXPECT_EQ(device.value(u"program_id"_qs).toString(), u"101"_qs);
    const QString token = device.value(u"token"_qs).toString();
    EXPECT_EQ(token.size(), 64);

    // The same token every time, kept owner-only; without a program the id is empty.
    session.setProgram(std::nullopt);
    controller.registerForPushNotifications();
    // Requests pile up over the test, so the second upload makes the count 2 and is the one at the
    // back.
    ASSERT_TRUE(waitFor([] {
        return service().requestsTo("POST", "/api/v1/push_notification_devices").size() == 2;
    }));
    const QJsonObject again =
        bodyOf(service().requestsTo("POST", "/api/v1/push_notification_devices").back())
            .value(u"push_notification_devices"_qs)
            .toArray()
            .first()
            .toObject();
    EXPECT_EQ(again.value(u"token"_qs).toString(), token);
    EXPECT_EQ(again.value(u"program_id"_qs).toString(), QString());
}

TEST_F(PushTest, PayloadsOpenInTheAppOrAsDesktopNotifications) {
    // The notification server on the private bus, reached through its own connection.
    QDBusConnection serverBus =
        QDBusConnection::connectToBus(privateSessionBusAddress(), u"notification-server"_qs);
    ASSERT_TRUE(serverBus.isConnected());
    NotificationServer server;
    // The object is registered before the service name, so whoever sees the name finds the object
    // ready. Exporting the signals is what turns the emits below into D-Bus signals.
    ASSERT_TRUE(serverBus.registerObject(
        QString::fromLatin1(push::DesktopNotifications::path), &server,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(
        serverBus.registerService(QString::fromLatin1(push::DesktopNotifications::service)));
    push::LocalPushService& push = ApplicationController::shared().pushService();

    // Not JSON objects: dropped.
    EXPECT_FALSE(push.deliver("[1]"));
    EXPECT_FALSE(push.deliver("{\"zr_url\":"));

    // While the app is in use: straight to the deep links, as a push (not by the member).
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    // (As a second start hands it over.)
    delegate->handOverOption(u"push-payload"_qs,
                             u"{\"zr_url\":\"zr://menu\",\"aps\":{\"alert\":\"Hello\"}}"_qs);
    ASSERT_TRUE(waitFor([&] { return deeplinks->links.size() == 1; }));
    EXPECT_EQ(deeplinks->links[0].url, QUrl(u"zr://menu"_qs));
    EXPECT_EQ(deeplinks->links[0].title, u"Hello"_qs);
    EXPECT_FALSE(deeplinks->links[0].initiated);
    EXPECT_TRUE(server.shown.isEmpty());

    // Not in use: a desktop notification; activating it opens the link as the member's tap.
    ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
    EXPECT_TRUE(push.deliver(R"({"zr_url":"zr://post/5","aps":{"alert":"New story"}})"));
    ASSERT_TRUE(waitFor([&] { return server.shown.size() == 1; }));
    EXPECT_EQ(server.shown[0].appName, u"ferrolin"_qs);
    EXPECT_EQ(server.shown[0].body, u"New story"_qs);
    EXPECT_TRUE(server.shown[0].actions.contains(u"default"_qs));
    // Showing the notification alone opens nothing; the count is still the 1 from the in-app
    // delivery.
    EXPECT_EQ(deeplinks->links.size(), 1);
    // The server records a notification on its own side of the bus, so the app's count is awaited
    // as well before a signal names the notification.
    ASSERT_TRUE(waitFor(
        [] { return ApplicationController::shared().desktopNotifications().pendingCount() == 1; }));
    // Id 2 has not been given out yet and must open nothing, so the second link can only come from
    // id 1.
    emit server.ActionInvoked(2, u"other"_qs); // another notification's
    emit server.ActionInvoked(1, u"default"_qs);
    ASSERT_TRUE(waitFor([&] { return deeplinks->links.size() == 2; }));
    EXPECT_EQ(deeplinks->links[1].url, QUrl(u"zr://post/5"_qs));
    EXPECT_TRUE(deeplinks->links[1].initiated);
    // Not checked at once, because nothing would show that the signal had already arrived. D-Bus
    // keeps the order of one sender's messages, so once the activation of id 2 has opened its
    // link, this repeat has been dealt with too.
    emit server.ActionInvoked(1, u"default"_qs); // once only
    // A second notification's activation, signalled after it, arrives after it.
    EXPECT_TRUE(push.deliver(R"({"zr_url":"zr://post/6","aps":{"alert":"Later story"}})"));
    ASSERT_TRUE(waitFor([&] { return server.shown.size() == 2; }));
    ASSERT_TRUE(waitFor(
        [] { return ApplicationController::shared().desktopNotifications().pendingCount() == 1; }));
    emit server.ActionInvoked(2, u"default"_qs);
    // Waits for at least 3 and then compares exactly, so a link opened by the repeated signal
    // shows up as a wrong count and not as a timeout.
    ASSERT_TRUE(waitFor([&] { return deeplinks->links.size() >= 3; }));
    EXPECT_EQ(deeplinks->links.size(), 3);
    EXPECT_EQ(deeplinks->links.back().url, QUrl(u"zr://post/6"_qs));

    // Without a server nothing shows and nothing breaks.
    serverBus.unregisterService(QString::fromLatin1(push::DesktopNotifications::service));
    // The optional keeps "no answer yet" apart from the answer false, which is the one expected
    // here.
    std::optional<bool> answered;
    ApplicationController::shared().desktopNotifications().notify(
        u"a"_qs, u"b"_qs, [] {}, [&](bool shown) { answered = shown; });
    ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
    EXPECT_FALSE(*answered);
    // Qt keeps named connections for the whole process; without this, a later connectToBus with
    // the same name would get this one back.
    QDBusConnection::disconnectFromBus(u"notification-server"_qs);
}

TEST_F(PushTest, BadgeGoesToTheLauncher) {
    QDBusConnection listenerBus =
        QDBusConnection::connectToBus(privateSessionBusAddress(), u"launcher"_qs);
    LauncherListener listener;
    // The empty service and path match any sender and any object, so only the interface and the
    // signal name select what the listener gets.
    ASSERT_TRUE(listenerBus.connect(QString(), QString(),
                                    QString::fromLatin1(push::LauncherBadge::interface),
                                    u"Update"_qs, &listener, SLOT(update(QString, QVariantMap))));
    // Pairs of the number set and the number stored: -3 is raised to 0, while 120 is kept without
    // a cap.
    const std::pair<int, int> cases[] = {{5, 5}, {-3, 0}, {0, 0}, {120, 120}};
    for (const auto& [set, stored] : cases) {
        ZRApplicationBadgeController::setBadgeNumber(set);
        EXPECT_EQ(ZRApplicationBadgeController::badgeNumber(), stored);
    }
    // Four updates for four calls: setting 0 when 0 is already stored is still announced.
    ASSERT_TRUE(waitFor([&] { return listener.updates.size() == 4; }));
    EXPECT_EQ(listener.updates[0].first, u"application://ferrolin.desktop"_qs);
    EXPECT_EQ(listener.updates[0].second.value(u"count"_qs).toLongLong(), 5);
    EXPECT_TRUE(listener.updates[0].second.value(u"count-visible"_qs).toBool());
    // This is the update for -3: the launcher gets the corrected 0, with the count hidden.
    EXPECT_EQ(listener.updates[1].second.value(u"count"_qs).toLongLong(), 0);
    EXPECT_FALSE(listener.updates[1].second.value(u"count-visible"_qs).toBool());
    // The last case left 120 stored, so the 0 read next comes from the reset.
    ZRApplicationBadgeController::resetBadgeNumber();
    EXPECT_EQ(ZRApplicationBadgeController::badgeNumber(), 0);
    QDBusConnection::disconnectFromBus(u"launcher"_qs);
}
