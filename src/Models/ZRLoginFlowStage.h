// The stages of a server-described sign-in flow, with the words the service sends in "stage".
// Any other word reads as `undefined`.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

// The enumerators are this program's own names and often differ from the service's words: "login"
// is signIn and "reset_password_sent" is resetPasswordConfirmation. The underscore in register_ is
// needed because register is a reserved word in C++.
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

// Pairs each stage with its word; 14 is the number of rows, one per enumerator, undefined
// included. A new stage needs an enumerator, a row and a higher count together. ZRLoginFlowModel
// reads "stage" as a ZRLoginFlowStage, so a stage sent as "locked" becomes accountLocked, which
// ZRLoginFlow::stageModel can then find.
template <> struct RawValues<ZRLoginFlowStage> {
    static constexpr RawValueTable<ZRLoginFlowStage, 14> table = {
        "ZRLoginFlowStage",
        {{
            {ZRLoginFlowStage::landing, u"landing"},
            {ZRLoginFlowStage::register_, u"register"},
            {ZRLoginFlowStage::signIn, u"login"},
            {ZRLoginFlowStage::resetPassword, u"reset_password"},
            {ZRLoginFlowStage::resetPasswordConfirmation, u"reset_password_sent"},
            {ZRLoginFlowStage::registrationConfirmation, u"confirmation"},
            {ZRLoginFlowStage::blocked, u"blocked"},
            {ZRLoginFlowStage::accountLocked, u"locked"},
            {ZRLoginFlowStage::underReview, u"under_review"},
            {ZRLoginFlowStage::setNewPassword, u"set_new_password"},
            {ZRLoginFlowStage::ssoLogin, u"sso_login"},
            {ZRLoginFlowStage::organizationLookup, u"org_lookup"},
            {ZRLoginFlowStage::multitenantLanding, u"multitenant_landing"},
            {ZRLoginFlowStage::undefined, u""},
        }}};
};

} // namespace ferrolin
