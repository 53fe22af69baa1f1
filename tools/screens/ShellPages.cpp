#include "ShellPages.h"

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

#include <QJsonObject>

namespace shellpages {

void sideMenu(ui::Window& window) {
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setBootstrapModel(ferrolin::BootstrapModel(true));
    session.setProgram(
        ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                {u"default_content_channel_id"_qs, u"1001"_qs},
                                                {u"slug"_qs, u"northwind"_qs},
                                                {u"name"_qs, u"Northwind Traders"_qs}}));
    // Presented as the home stack presents it: slid in over the screen, 50 points uncovered.
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->setBackgroundColor(ui::Color::white(0.85));
    window.setRootViewController(screen);
    auto menu = std::make_shared<ferrolin::SideMenuViewController>();
    ui::SideMenuManager& manager = ui::SideMenuManager::defaultManager();
    manager.setLeftMenuNavigationController(
        std::make_shared<ui::SideMenuNavigationController>(menu));
    manager.menuWidth = window.bounds().width() - ferrolin::TabStacks::sideMenuUncoveredWidth;
    manager.menuShadowOpacity = 0;
    manager.presentLeftMenu(screen.get(), false);
}

namespace {

std::optional<ferrolin::Program> shellPageProgram() {
    return ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                   {u"default_content_channel_id"_qs, u"1001"_qs},
                                                   {u"slug"_qs, u"northwind"_qs},
                                                   {u"name"_qs, u"Northwind Traders"_qs}});
}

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

void pushPrePrompt(ui::Window& window) {
    presentOverPlainRoot(
        window, ferrolin::NotificationsRequestManager::prePromptAlert(u"Northwind Traders"_qs, {}));
}

void authenticationPrompt(ui::Window& window) {
    presentOverPlainRoot(window, ferrolin::AuthenticationChallengeController::make({}));
}

void authenticationPromptForHost(ui::Window& window) {
    presentOverPlainRoot(window, ferrolin::AuthenticationChallengeController::make(
                                     {}, u"login.northwind.example"_qs));
}

} // namespace shellpages
