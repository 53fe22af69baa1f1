// The prompt on screen while the fingerprint reader waits for a finger: the reason of the check
// and Cancel. The desktop shows no prompt of its own, so the app shows this one; the router
// starts no second biometric screen while it is up.
#pragma once

#include "platform/ui/AlertController.h"

namespace ferrolin {

class BiometricPromptController : public ui::AlertController {
public:
    using ui::AlertController::AlertController;
};

} // namespace ferrolin
