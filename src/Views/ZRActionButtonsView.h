// A row of the service's action buttons: each given button view stands 15 points below the
// row's top and above its bottom, 125 to 160 points wide, side by side from the left, 15 points
// apart. The row only places them; their owner keeps their models and taps.
#pragma once

#include "platform/ui/View.h"

#include <vector>

namespace ferrolin {

class ZRLoginFlowButtonView;

class ZRActionButtonsView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double spacing = 15;
        static constexpr double minimumWidth = 125;
        static constexpr double maximumWidth = 160;
    };

    using ui::View::View;

    const std::vector<ZRLoginFlowButtonView*>& buttons() const { return buttons_; }
    /// Replaces the row's buttons with `buttons`, in their order.
    void setButtons(std::vector<ZRLoginFlowButtonView*> buttons);

private:
    std::vector<ZRLoginFlowButtonView*> buttons_;
};

} // namespace ferrolin
