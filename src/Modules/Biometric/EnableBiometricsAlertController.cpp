/*
 * Opens a deferred deep link once the alert has disappeared, if a link handler is installed; the
 * base class runs first.
 */
#include "Modules/Biometric/EnableBiometricsAlertController.h"

#include "Routing/DeeplinkHandling.h"

namespace ferrolin {

void EnableBiometricsAlertController::viewDidDisappear(bool animated) {
    ui::AlertController::viewDidDisappear(animated);
    if (const std::shared_ptr<DeeplinkHandling>& links = DeeplinkHandling::installed())
        links->openDeferredDeepLink();
}

} // namespace ferrolin
