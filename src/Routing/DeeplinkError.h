// Why a deep link does not open now. Each reason has one reaction in the deep-link controller:
// a program switch, a fallback screen or toast, deferral until the tab bar shows, an in-app
// banner for a push that arrived while the app was in use, or nothing.
#pragma once

#include <QtGlobal>

#include <optional>

namespace ferrolin {

struct DeeplinkError {
    enum class Kind {
        differentProgram,
        unavailableForUserStatus,
        biometricViewPresented,
        tabbarNotPresented,
        applicationActiveForPushNotification,
        userCanceledSwitchProgram,
    };

    Kind kind;
    /// differentProgram: the program the link names.
    std::optional<qint64> programId;
};

} // namespace ferrolin
