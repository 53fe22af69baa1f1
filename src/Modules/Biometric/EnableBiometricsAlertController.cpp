#include "Modules/Biometric/EnableBiometricsAlertController.h"

#include "Application/ApplicationController.h"

namespace ferrolin {

void EnableBiometricsAlertController::viewDidDisappear(bool animated) {
    ui::AlertController::viewDidDisappear(animated);
    ApplicationController::shared().openDeferredDeepLink();
}

} // namespace ferrolin
