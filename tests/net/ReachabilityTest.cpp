#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

using net::Reachability;
using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;

TEST(ReachabilityTest, BackendReportsReadAsStatusesAndUnknownCountsAsOnline) {
    struct Case {
        R reachability;
        M medium;
        Reachability::Status expected;
    };
    const Case cases[] = {
        {R::Disconnected, M::WiFi, Reachability::Status::notReachable},
        {R::Local, M::Ethernet, Reachability::Status::notReachable},
        {R::Online, M::WiFi, Reachability::Status::reachableViaWiFi},
        {R::Online, M::Ethernet, Reachability::Status::reachableViaWiFi},
        {R::Online, M::Cellular, Reachability::Status::reachableViaWWAN},
        {R::Site, M::Unknown, Reachability::Status::reachableViaWiFi},
        {R::Unknown, M::Unknown, Reachability::Status::reachableViaWiFi},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(Reachability::statusFor(testCase.reachability, testCase.medium),
                  testCase.expected);

    // Whatever backend this machine has, asking and watching must work and stopping is safe.
    Reachability reachability;
    reachability.setChangeHandler([](Reachability::Status) {});
    reachability.startNotifier();
    (void)reachability.status();
    reachability.stopNotifier();
    EXPECT_FALSE(reachability.isNotifierRunning());
}
