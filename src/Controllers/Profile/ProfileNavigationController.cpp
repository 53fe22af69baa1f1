/*
 * Builds a navigation stack on a bar class of its own and styles that bar when the view loads,
 * even though it starts hidden, so that it is ready for a screen that shows it.
 */
#include "Controllers/Profile/ProfileNavigationController.h"

#include "Views/PassthroughNavigationBar.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextAttributes.h"

namespace ferrolin {

ProfileNavigationController::ProfileNavigationController(std::shared_ptr<ui::ViewController> root)
    : ui::NavigationController(std::move(root), [] { return new PassthroughNavigationBar(); }) {}

void ProfileNavigationController::viewDidLoad() {
    // The base class loads first, because the styling works on navigationBar() directly.
    ui::NavigationController::viewDidLoad();
    configureNavigationBar();
}

void ProfileNavigationController::configureNavigationBar() {
    setNavigationBarHidden(true);
    ui::NavigationBar* bar = navigationBar();
    bar->setTintColor(ui::Color::whiteColor());
    bar->setBarTintColor(ui::Color::black());
    bar->setTranslucent(false);
    bar->setBackgroundImage(ui::Image());
    ui::TextAttributes title;
    title.foregroundColor = ui::Color::whiteColor();
    bar->setTitleTextAttributes(title);
}

} // namespace ferrolin
