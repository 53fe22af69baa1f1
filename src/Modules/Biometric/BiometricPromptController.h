// The prompt on screen while the fingerprint reader waits for a finger: the reason of the check
// and Cancel. The desktop shows no prompt of its own, so the app shows this one; the router
// starts no second biometric screen while it is up.
#pragma once

#include "Modules/Biometric/BiometricType.h"
#include "platform/ui/AlertController.h"

#include <memory>

namespace auth {
class AuthContext;
}

namespace ferrolin {

class BiometricPromptController : public ui::AlertController {
public:
    using ui::AlertController::AlertController;

    /// What the prompt tells the member for `type`.
    static QString reason(BiometricType type);
    /// The prompt of a check of `type` run by `context`: its Cancel is the member's cancel of
    /// that check.
    static std::shared_ptr<BiometricPromptController>
    make(BiometricType type, const std::weak_ptr<auth::AuthContext>& context);
};

} // namespace ferrolin
