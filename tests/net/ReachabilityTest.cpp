// The reachability monitor against a scripted NetworkManager on a private bus: how its state
// reads as a status, that a change reaches the handler and the notification once, and that a
// missing NetworkManager counts as online.
#include "platform/net/Reachability.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/NetworkManagerStandIn.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using net::Reachability;
using Script = testsupport::NetworkManagerStandIn::Script;
using Status = net::Reachability::Status;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        standIn_ = new testsupport::NetworkManagerStandIn();
        standIn_->start();
    }
    static void TearDownTestSuite() {
        delete standIn_;
        standIn_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(qEnvironmentVariableIsSet(net::NetworkManagerClient::busAddressEnvironmentKey))
            << "no dbus-daemon";
        standIn_->setScript(Script());
    }

    static Script script(uint state, uint connectivity, const QString& type) {
        Script result;
        result.state = state;
        result.connectivity = connectivity;
        result.primaryConnectionType = type;
        return result;
    }

    static testsupport::NetworkManagerStandIn* standIn_;
};

testsupport::NetworkManagerStandIn* ReachabilityTest::standIn_ = nullptr;

TEST_F(ReachabilityTest, NetworkManagersStateReadsAsAStatus) {
    struct Case {
        const char* what;
        Script script;
        Status expected;
    };
    const Case cases[] = {
        {"online via wifi", script(70, 4, u"802-11-wireless"_qs), Status::reachableViaWiFi},
        {"online via gsm", script(70, 4, u"gsm"_qs), Status::reachableViaWWAN},
        {"online via cdma", script(70, 4, u"cdma"_qs), Status::reachableViaWWAN},
        {"online via ethernet", script(70, 4, u"802-3-ethernet"_qs), Status::reachableViaWiFi},
        {"behind a portal", script(60, 2, u"802-11-wireless"_qs), Status::reachableViaWiFi},
        {"disconnected", script(20, 1, QString()), Status::notReachable},
        {"asleep", script(10, 0, QString()), Status::notReachable},
        {"connecting", script(40, 0, u"gsm"_qs), Status::notReachable},
        {"local network only", script(50, 1, u"802-3-ethernet"_qs), Status::notReachable},
        {"check found no internet", script(0, 1, u"802-11-wireless"_qs), Status::notReachable},
        {"cannot tell", script(0, 0, QString()), Status::reachableViaWiFi},
    };
    for (const Case& testCase : cases) {
        standIn_->setScript(testCase.script);
        EXPECT_EQ(Reachability::currentStatus(), testCase.expected) << testCase.what;
    }
}

TEST_F(ReachabilityTest, AChangeReachesTheHandlerAndTheNotificationOnce) {
    Reachability reachability;
    std::vector<Status> handled;
    std::vector<int> posted;
    reachability.setChangeHandler([&handled](Status status) { handled.push_back(status); });
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(Reachability::changedNotification), &reachability,
        [&posted](const foundation::Notification& notification) {
            posted.push_back(notification.userInfo.value(u"status"_qs).toInt());
        });

    ASSERT_TRUE(reachability.startNotifier());
    EXPECT_TRUE(reachability.isNotifierRunning());
    // The first answer is where watching starts, not a change; a signal without a change
    // reports nothing either. A fixed wait: the first answer reports nothing when it comes, and
    // a change signalled before it would be taken as the starting state.
    standIn_->announceChange();
    foundation::RunLoop::runFor(200);
    EXPECT_TRUE(handled.empty());

    standIn_->setScript(script(20, 1, QString()));
    standIn_->announceChange();
    ASSERT_TRUE(waitFor([&] { return !handled.empty(); }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(handled, std::vector<Status>{Status::notReachable});
    EXPECT_EQ(posted, std::vector<int>{static_cast<int>(Status::notReachable)});
    EXPECT_EQ(reachability.status(), Status::notReachable);

    standIn_->setScript(script(70, 4, u"gsm"_qs));
    standIn_->announceChange();
    ASSERT_TRUE(waitFor([&] { return handled.size() == 2; }));
    EXPECT_EQ(handled.back(), Status::reachableViaWWAN);

    // Stopped, it hears of nothing.
    reachability.stopNotifier();
    EXPECT_FALSE(reachability.isNotifierRunning());
    standIn_->setScript(script(20, 1, QString()));
    standIn_->announceChange();
    // A fixed wait: a stopped notifier has let go of the bus, so nothing it does afterwards can
    // be seen, nor a later signal used as a marker.
    foundation::RunLoop::runFor(200);
    EXPECT_EQ(handled.size(), 2u);
    EXPECT_EQ(posted.size(), 2u);
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ReachabilityTest, WithoutNetworkManagerTheDeviceCountsAsOnline) {
    Script absent;
    absent.present = false;
    standIn_->setScript(absent);
    EXPECT_EQ(Reachability::currentStatus(), Status::reachableViaWiFi);
    Reachability reachability;
    EXPECT_TRUE(reachability.startNotifier());
    // A fixed wait: with no service on the bus the first answer is an error that reports no
    // change, so nothing marks its arrival.
    foundation::RunLoop::runFor(100);
    EXPECT_TRUE(reachability.isReachable());

    // Nor when its bus cannot be reached at all.
    reachability.stopNotifier();
    const QByteArray address = qgetenv(net::NetworkManagerClient::busAddressEnvironmentKey);
    qputenv(net::NetworkManagerClient::busAddressEnvironmentKey, "unix:path=/nonexistent");
    EXPECT_EQ(Reachability::currentStatus(), Status::reachableViaWiFi);
    EXPECT_FALSE(reachability.startNotifier());
    qputenv(net::NetworkManagerClient::busAddressEnvironmentKey, address);
}

} // namespace
