/*
 * Checks the device facts read from the system, and that an override takes their place until it is
 * reset.
 */
#include "platform/foundation/Device.h"

#include <gtest/gtest.h>

using foundation::Device;
using foundation::DeviceFacts;

TEST(DeviceTest, ReportsTheSystem) {
    const DeviceFacts facts = Device::system();
    EXPECT_EQ(facts.systemName, QStringLiteral("Linux"));
    EXPECT_FALSE(facts.systemVersion.isEmpty());
    EXPECT_FALSE(facts.model.isEmpty());
}

TEST(DeviceTest, AnOverrideReplacesEveryFactUntilReset) {
    DeviceFacts phone;
    phone.systemName = QStringLiteral("iOS");
    phone.systemVersion = QStringLiteral("12.1");
    phone.model = QStringLiteral("iPhone");
    Device::setOverride(phone);
    // The facts are copied and the override dropped before anything is checked, so the
    // process-wide override is gone whatever the checks find.
    const DeviceFacts current = Device::current();
    Device::resetOverride();
    EXPECT_EQ(current.systemName, QStringLiteral("iOS"));
    EXPECT_EQ(current.systemVersion, QStringLiteral("12.1"));
    EXPECT_EQ(current.model, QStringLiteral("iPhone"));
    EXPECT_EQ(Device::current().systemName, QStringLiteral("Linux"));
}
