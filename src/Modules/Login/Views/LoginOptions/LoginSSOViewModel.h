// What the single-sign-on option shows: the stage's first button, its terms and the host's
// colours. Only a single-sign-on stage with at least one button has one.
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginFlowModel.h"
#include "platform/ui/Color.h"

#include <optional>

namespace ferrolin {

class LoginSSOViewModel {
public:
    static std::optional<LoginSSOViewModel> make(const ZRLoginFlowModel& stageModel,
                                                 const ui::Color& titleColor,
                                                 const ui::Color& backgroundColor);

    /// The stage's footer: percent-encoded HTML.
    std::optional<QString> termsText;
    QString buttonTitle;
    ZRButtonModel button;
    ui::Color titleColor;
    ui::Color backgroundColor;
};

} // namespace ferrolin
