/*
 * Shows the biometric lock screen, with and without a password error, and the prompts for turning
 * biometric login on and off. The lock screens are the window's root themselves, while the prompts
 * are raised over a plain screen. Both kinds take their program from one helper that also puts it
 * in the session, and get an empty router.
 */
#include "BiometricPages.h"
#include "SeededOrganisation.h"

#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricLoginViewController.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace biometricpages {

namespace {

/// The seeded organisation's program, which allows unlock, as the session's program.
ferrolin::Program sessionProgram() {
    const ferrolin::Program program = screens::SeededOrganisation::program(101);
    // The session is set before the caller gets the program, so code that reads either one sees
    // the same program.
    ferrolin::SessionCache::sharedInstance().setProgram(program);
    return program;
}

std::shared_ptr<ferrolin::BiometricLoginViewController> showLockScreen(ui::Window& window) {
    auto lock = std::make_shared<ferrolin::BiometricLoginViewController>(
        std::weak_ptr<ferrolin::ApplicationRouterProtocol>(), sessionProgram());
    window.setRootViewController(lock);
    window.layoutIfNeeded();
    return lock;
}

/// A plain screen under the alerts of the flows.
std::shared_ptr<ui::ViewController> showPlainScreen(ui::Window& window) {
    auto screen = std::make_shared<ui::ViewController>();
    window.setRootViewController(screen);
    // Created without an owner and handed to the screen's view by addSubview.
    auto* label = new ui::Label(QRectF(20, 80, 335, 30));
    label->setText(u"Home"_qs);
    screen->view()->setBackgroundColor(ui::Color::white(1));
    screen->view()->addSubview(label);
    window.layoutIfNeeded();
    return screen;
}

} // namespace

void lockScreen(ui::Window& window) {
    showLockScreen(window);
}

void lockScreenPassword(ui::Window& window) {
    const auto lock = showLockScreen(window);
    // The method is switched first, so the error appears on the password form and not on the one
    // the screen opens with.
    lock->switchMethod();
    lock->showError(u"The password you entered is incorrect"_qs);
    window.layoutIfNeeded();
}

void offerSheet(ui::Window& window) {
    const auto screen = showPlainScreen(window);
    // This module is held by a temporary that goes at the end of the statement; the plain screen
    // stays, as the window's root.
    std::make_shared<ferrolin::BiometricModuleController>(
        screen.get(), std::weak_ptr<ferrolin::ApplicationRouterProtocol>(), sessionProgram(), false)
        ->offerBiometrics(false);
}

void turnOffAlert(ui::Window& window) {
    const auto screen = showPlainScreen(window);
    std::make_shared<ferrolin::BiometricModuleController>(
        screen.get(), std::weak_ptr<ferrolin::ApplicationRouterProtocol>(), sessionProgram(), true)
        ->disableBiometrics();
}

} // namespace biometricpages
