/*
 * Finds a screen to present on and hands the answer callback to the challenge alert, which calls
 * it after the member's choice.
 */
#include "Controllers/AlertCredentialPrompt.h"

#include "Controllers/AuthenticationChallengeController.h"
#include "Views/ZRSpinner.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ferrolin {

namespace {

/// The screen on top of the key window, where the alert goes.
ui::ViewController* topMostVisibleViewController() {
    ui::Window* window = ui::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    return ui::ViewController::topMostVisible(window->rootViewController());
}

} // namespace

void AlertCredentialPrompt::askForCredential(Answer answer) {
    ZRSpinner::sharedInstance().dismiss();
    ui::ViewController* presenter = topMostVisibleViewController();
    if (!presenter) {
        // The answer comes before this function returns, so callers must be ready for an immediate
        // reply.
        answer(std::nullopt);
        return;
    }
    // The answer moves into the alert and must not be used afterwards.
    presenter->present(AuthenticationChallengeController::make(std::move(answer), host_), true);
}

} // namespace ferrolin
