/*
 * Maps each settings event to the fixed name under which it is tracked.
 */
#include "Application/Settings/SettingsAnalyticsEvent.h"

namespace ferrolin {

QString SettingsAnalyticsEvent::name() const {
    // There is no default branch, so compilers can warn when a new case has no name; the empty
    // string below is reached only by values outside the enum.
    switch (value_) {
    case aboutTap:
        return u"Settings:About:tap"_qs;
    case privacyPolicyTap:
        return u"Settings:PrivacyPolicy:tap"_qs;
    case tosTap:
        return u"Settings:TOS:tap"_qs;
    case signOutTap:
        return u"Settings:SignOut:tap"_qs;
    case signOutCancel:
        return u"Settings:SignOut:cancel"_qs;
    case signOutSuccess:
        return u"Settings:SignOut:success"_qs;
    case biometricOnTap:
        return u"Settings:BiometricOn:tap"_qs;
    case biometricOffTap:
        return u"Settings:BiometricOff:tap"_qs;
    }
    return QString();
}

} // namespace ferrolin
