// The router's biometric destinations: the offer to turn unlock on, the lock screen and the
// turn-off. Each makes a module controller for the session's program and keeps the newest.
#include "Application/ApplicationRouter.h"

#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricLoginViewController.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "Modules/Biometric/BiometricPromptController.h"
#include "Modules/Biometric/EnableBiometricsAlertController.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

namespace {

/// Whether `top` or a screen under it in the presentation chain is a `Screen`.
template <typename Screen> bool biometricScreenIsUp(ui::ViewController* top) {
    for (ui::ViewController* shown = top; shown; shown = shown->presentingViewController()) {
        if (dynamic_cast<Screen*>(shown))
            return true;
    }
    return false;
}

} // namespace

ui::ViewController* ApplicationRouter::biometricPresenter(const Context& context) {
    using Key = ApplicationRouterContextKey;
    if (const auto given = context.get(Key::navigationController); given && *given)
        return given->get();
    // Without a presenter the offer would never show and the member would never reach the
    // signed-in interface; the screen on top presents it instead.
    return topMostVisibleViewController();
}

bool ApplicationRouter::enableBiometrics(const Context& context) {
    using Key = ApplicationRouterContextKey;
    const std::optional<Program>& program = session_.program();
    ui::ViewController* top = topMostVisibleViewController();
    // One offer at a time: not while its sheet or its finger prompt is up.
    if (!program || dynamic_cast<EnableBiometricsAlertController*>(top) ||
        dynamic_cast<BiometricPromptController*>(top))
        return false;
    const bool triggeredFromSettings = context.get(Key::triggeredFromSettings).value_or(false);
    biometricModuleController_ = std::make_shared<BiometricModuleController>(
        biometricPresenter(context), weak_from_this(), *program, triggeredFromSettings);
    biometricModuleController_->offerBiometrics(triggeredFromSettings,
                                                context.get(Key::completion).value_or(nullptr));
    return true;
}

bool ApplicationRouter::showBiometricLogin(const Context& context, bool animated) {
    const std::optional<Program>& program = session_.program();
    ui::ViewController* top = topMostVisibleViewController();
    // One lock: also while its finger prompt or an alert of its checks covers it.
    if (!program || biometricScreenIsUp<BiometricLoginViewController>(top))
        return false;
    auto screen = std::make_shared<BiometricLoginViewController>(weak_from_this(), *program);
    biometricModuleController_ = std::make_shared<BiometricModuleController>(
        screen.get(), weak_from_this(), *program, false);
    screen->setModuleController(biometricModuleController_);
    screen->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
    ui::ViewController* presenter = biometricPresenter(context);
    if (!presenter)
        return false;
    presenter->present(screen, animated);
    return true;
}

bool ApplicationRouter::disableBiometrics(const Context& context) {
    using Key = ApplicationRouterContextKey;
    const std::optional<Program>& program = session_.program();
    if (!program)
        return false;
    biometricModuleController_ = std::make_shared<BiometricModuleController>(
        biometricPresenter(context), weak_from_this(), *program, true);
    biometricModuleController_->disableBiometrics(context.get(Key::completion).value_or(nullptr));
    return true;
}

} // namespace ferrolin
