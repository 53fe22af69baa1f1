#include "platform/foundation/Device.h"

#include <gtest/gtest.h>

#include <cmath>

using foundation::Device;
using foundation::DeviceFacts;

TEST(DeviceTest, ReportsThePhoneSizedScreenAndTheSystem) {
    const DeviceFacts facts = Device::system();
    EXPECT_EQ(facts.systemName, QStringLiteral("Linux"));
    EXPECT_FALSE(facts.systemVersion.isEmpty());
    EXPECT_FALSE(facts.model.isEmpty());
    EXPECT_EQ(facts.screenSize, QSizeF(375, 667));
    EXPECT_GT(facts.screenScale, 0);
    EXPECT_EQ(facts.nativeWidth, static_cast<int>(std::floor(375 * facts.screenScale)));
}

TEST(DeviceTest, AnOverrideReplacesEveryFactUntilReset) {
    DeviceFacts phone;
    phone.systemName = QStringLiteral("iOS");
    phone.systemVersion = QStringLiteral("12.1");
    phone.model = QStringLiteral("iPhone");
    phone.screenSize = QSizeF(414, 736);
    phone.screenScale = 3;
    phone.nativeWidth = 1242;
    Device::setOverride(phone);
    const DeviceFacts current = Device::current();
    Device::resetOverride();
    EXPECT_EQ(current.systemName, QStringLiteral("iOS"));
    EXPECT_EQ(current.systemVersion, QStringLiteral("12.1"));
    EXPECT_EQ(current.model, QStringLiteral("iPhone"));
    EXPECT_EQ(current.screenSize, QSizeF(414, 736));
    EXPECT_EQ(current.screenScale, 3);
    EXPECT_EQ(current.nativeWidth, 1242);
    EXPECT_EQ(Device::current().screenSize, QSizeF(375, 667));
}
