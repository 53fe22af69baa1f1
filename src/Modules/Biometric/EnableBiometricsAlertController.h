// The offer to turn biometric unlock on. It marks the offer as on screen (the router starts no
// second offer and deep links wait while one is shown), and once it goes away, whatever the
// member chose, it lets a deep link that waited open.
#pragma once

#include "platform/ui/AlertController.h"

namespace ferrolin {

class EnableBiometricsAlertController : public ui::AlertController {
    Q_OBJECT
public:
    using ui::AlertController::AlertController;

    void viewDidDisappear(bool animated) override;
};

} // namespace ferrolin
