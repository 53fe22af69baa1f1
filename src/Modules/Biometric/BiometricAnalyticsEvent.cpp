/*
 * Maps each kind of biometric event to its analytics name. The settings flag changes the name of
 * the three enable outcomes only: a success is "Settings:BiometricOn:success" with it and
 * "BiometricEnable:success" without it. The other kinds have one fixed name and ignore the flag.
 */
#include "Modules/Biometric/BiometricAnalyticsEvent.h"

namespace ferrolin {

QString BiometricAnalyticsEvent::name() const {
    const bool settings = triggeredFromSettings_;
    switch (kind_) {
    case Kind::biometricEnableSuccess:
        return settings ? u"Settings:BiometricOn:success"_qs : u"BiometricEnable:success"_qs;
    case Kind::biometricEnableCancel:
        return settings ? u"Settings:BiometricOn:cancel"_qs : u"BiometricEnable:cancel"_qs;
    case Kind::biometricEnableError:
        return settings ? u"Settings:BiometricOn:error"_qs : u"BiometricEnable:error"_qs;
    case Kind::biometricOffError:
        return u"Settings:BiometricOff:error"_qs;
    case Kind::biometricPromptDisplay:
        return u"BiometricPrompt:display"_qs;
    case Kind::biometricPromptEnable:
        return u"BiometricPrompt:enable"_qs;
    case Kind::biometricPromptNo:
        return u"BiometricPrompt:no"_qs;
    case Kind::biometricPromptRemindLater:
        return u"BiometricPrompt:remindLater"_qs;
    case Kind::biometricEnableDisplay:
        return u"BiometricEnable:display"_qs;
    case Kind::biometricOffSuccess:
        return u"Settings:BiometricOff:success"_qs;
    case Kind::biometricOffCancel:
        return u"Settings:BiometricOff:cancel"_qs;
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new kind has no name.
    return {};
}

} // namespace ferrolin
