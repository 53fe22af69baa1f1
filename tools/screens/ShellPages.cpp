/*
 * Builds the application shell's pages: the side menu, and several alerts over a plain background.
 * The menu page fills the shared session and the branding files before it creates the menu. The
 * alert pages share one helper that installs an empty root and presents the given controller on
 * it. The pages that need a program take the seeded one with id 101.
 */
#include "ShellPages.h"
#include "SeededOrganisation.h"

#include "Application/DeeplinkController.h"
#include "Application/NotificationsRequestManager.h"
#include "Application/SideMenuViewController.h"
#include "Application/TabStacks.h"
#include "Controllers/AuthenticationChallengeController.h"
#include "Lib/SessionCache.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/SideMenuManager.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace shellpages {

void sideMenu(ui::Window& window) {
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setBootstrapModel(ferrolin::BootstrapModel(true));
    session.setProgram(screens::SeededOrganisation::program(101));
    // Returns only after the pictures are written, so they are in place before the menu controller
    // is made below.
    screens::SeededOrganisation::storeBrandingImages(screens::SeededOrganisation::program(101));
    // Presented as the home stack presents it: slid in over the screen, 50 points uncovered.
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white(0.85));
    window.setRootViewController(screen);
    auto menu = std::make_shared<ferrolin::SideMenuViewController>();
    ui::SideMenuManager& manager = ui::SideMenuManager::defaultManager();
    manager.setLeftMenuNavigationController(
        std::make_shared<ui::SideMenuNavigationController>(menu));
    // The width follows the window: with 50 points uncovered, a 375-point window gives a 325-point
    // menu.
    manager.menuWidth = window.bounds().width() - ferrolin::TabStacks::sideMenuUncoveredWidth;
    manager.menuShadowOpacity = 0;
    manager.presentLeftMenu(screen.get(), false);
}

namespace {

ferrolin::Program shellPageProgram() {
    return screens::SeededOrganisation::program(101);
}

// The root goes into the window before it presents, so the alert has a screen on display beneath
// it. The root is white, unlike the light grey behind the side menu.
void presentOverPlainRoot(ui::Window& window, const std::shared_ptr<ui::ViewController>& alert) {
    auto root = std::make_shared<ui::ViewController>();
    root->view()->setBackgroundColor(ui::Color::white(1));
    window.setRootViewController(root);
    root->present(alert, false);
}

} // namespace

void programSwitchAlert(ui::Window& window) {
    presentOverPlainRoot(window,
                         ferrolin::DeeplinkController::programSwitchAlert(shellPageProgram(), {}));
}

// A program without a name gives an empty string here, so the alert is still built.
void pushPrePrompt(ui::Window& window) {
    presentOverPlainRoot(window, ferrolin::NotificationsRequestManager::prePromptAlert(
                                     shellPageProgram().name.value_or(QString()), {}));
}

void authenticationPrompt(ui::Window& window) {
    presentOverPlainRoot(window, ferrolin::AuthenticationChallengeController::make({}));
}

// Differs from the page above only in the host passed to the factory.
void authenticationPromptForHost(ui::Window& window) {
    presentOverPlainRoot(window, ferrolin::AuthenticationChallengeController::make(
                                     {}, u"login.northwind.example"_qs));
}

} // namespace shellpages
