// The login options of a landing screen as the segments of a segmented control; the host
// observes it like a control (value changed) and reads the selected option.
#pragma once

#include "Modules/Login/Views/LoginOptions/LoginOptionsBarModel.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <optional>

namespace ui {
class SegmentedControl;
}

namespace ferrolin {

class LoginOptionsBar : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double cornerRadius = 2.0;
        static constexpr double borderWidth = 1.0;
        static constexpr double dividerWidth = 1;
        static constexpr double dividerHeight = 44;
    };

    explicit LoginOptionsBar(const QRectF& frame = QRectF());

    const std::optional<LoginOptionsBarModel>& model() const { return model_; }
    /// A model replaces every segment; nothing is only stored.
    void setModel(const std::optional<LoginOptionsBarModel>& model);
    /// The pill of the selected segment; nothing without a model, options or a selection.
    std::shared_ptr<ZRLoginOptionPill> selectedOption() const;
    /// Observes the bar's segmented control.
    void addTarget(ui::ControlEvent event, ui::Control::Action action);
    void applyColor(const ui::Color& color);

    ui::SegmentedControl* segmentedControl() const { return segmentedControl_; }

private:
    ui::SegmentedControl* segmentedControl_;
    std::optional<LoginOptionsBarModel> model_;
};

} // namespace ferrolin
