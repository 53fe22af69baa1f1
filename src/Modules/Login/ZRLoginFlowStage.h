// The stages of a server-described sign-in flow, with the words the service sends in "stage".
// Any other word reads as `undefined`.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class ZRLoginFlowStage {
    landing,
    register_,
    signIn,
    resetPassword,
    resetPasswordConfirmation,
    registrationConfirmation,
    blocked,
    accountLocked,
    underReview,
    setNewPassword,
    ssoLogin,
    organizationLookup,
    multitenantLanding,
    undefined,
};

/// The service's word of `stage` ("" for `undefined`).
QString rawValue(ZRLoginFlowStage stage);
/// The stage whose word is exactly `raw`, or nothing.
std::optional<ZRLoginFlowStage> zrLoginFlowStageFromRawValue(const QString& raw);

} // namespace ferrolin
