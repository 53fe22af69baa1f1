// What the guest-access row shows: the canvas's button identified "guest", its text and the
// host's colour. Without such a button the row shows nothing.
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginFlowModel.h"
#include "platform/ui/Color.h"

#include <optional>

namespace ferrolin {

class GuestAccessViewModel {
public:
    GuestAccessViewModel(const ZRLoginFlowModel& stageModel,
                         const std::optional<ui::Color>& tintColor);

    bool isHidden() const { return !button.has_value(); }

    std::optional<ZRButtonModel> button;
    std::optional<QString> guestAccessText;
    std::optional<ui::Color> guestAccessTintColor;
};

} // namespace ferrolin
