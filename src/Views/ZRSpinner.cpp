/*
 * Puts one shared object in front of the global progress HUD: its constructor sets the look once,
 * and `show` and `dismiss` pass straight on.
 */
#include "Views/ZRSpinner.h"

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

namespace ferrolin {

ZRSpinner& ZRSpinner::sharedInstance() {
    // Made on the first call and never deleted, so it stays usable while other static objects are
    // being destroyed at exit.
    static ZRSpinner* instance = new ZRSpinner;
    return *instance;
}

ZRSpinner::ZRSpinner() {
    setupSpinner();
}

void ZRSpinner::setupSpinner() {
    ui::ProgressHUD::setDefaultStyle(ui::ProgressHUD::Style::Custom);
    ui::ProgressHUD::setBackgroundColor(ui::Color::clear());
    ui::ProgressHUD::setRingThickness(5.0);
    ui::ProgressHUD::setMaximumWindowLevel(ui::Window::statusBarLevel + 1.0);
}

void ZRSpinner::show() {
    ui::ProgressHUD::setDefaultMaskType(ui::ProgressHUD::MaskType::Black);
    ui::ProgressHUD::show();
}

void ZRSpinner::dismiss() {
    ui::ProgressHUD::dismiss();
}

} // namespace ferrolin
