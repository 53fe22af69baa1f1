/*
 * Takes the guest button from the stage's canvas, when there is one, and copies its text, so both
 * are set or both stay empty.
 */
#include "Modules/Login/Views/GuestAccessView/GuestAccessViewModel.h"

namespace ferrolin {

GuestAccessViewModel::GuestAccessViewModel(const ZRLoginFlowModel& stageModel,
                                           const std::optional<ui::Color>& tintColor)
    : button(stageModel.canvas ? stageModel.canvas->guestButton() : std::nullopt),
      guestAccessTintColor(tintColor) {
    if (button)
        guestAccessText = button->buttonText;
}

} // namespace ferrolin
