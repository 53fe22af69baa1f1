/*
 * Copies a login stage's first button and footer, together with two colours from the caller, into
 * one value for display.
 */
#include "Modules/Login/Views/LoginOptions/LoginSSOViewModel.h"

namespace ferrolin {

std::optional<LoginSSOViewModel> LoginSSOViewModel::make(const ZRLoginFlowModel& stageModel,
                                                         const ui::Color& titleColor,
                                                         const ui::Color& backgroundColor) {
    // The emptiness test has to precede front(), which needs at least one element.
    if (!stageModel.hasStage(ZRLoginFlowStage::ssoLogin) || stageModel.buttons.empty())
        return std::nullopt;
    const ZRButtonModel& button = stageModel.buttons.front();
    return LoginSSOViewModel{stageModel.footer, button.buttonText, button, titleColor,
                             backgroundColor};
}

} // namespace ferrolin
