// The settings screen's events; every one is sent with "location" "organization_menu", the
// biometric ones also with the device's biometry as "context".
#pragma once

#include "Lib/TrackableEvent.h"

namespace ferrolin {

class SettingsAnalyticsEvent : public TrackableEvent {
public:
    enum Case {
        aboutTap,
        privacyPolicyTap,
        tosTap,
        signOutTap,
        signOutCancel,
        signOutSuccess,
        biometricOnTap,
        biometricOffTap
    };
    SettingsAnalyticsEvent(Case value) : value_(value) {}
    Case value() const { return value_; }
    QString name() const override;
    bool operator==(const SettingsAnalyticsEvent& other) const { return value_ == other.value_; }

private:
    Case value_;
};

} // namespace ferrolin
