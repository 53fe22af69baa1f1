// The speech bubble that lists the rules an input must meet (a new password's) under the header
// "The password must contain", with a small arrow under the body pointing at the field. Its host
// writes the list and keeps it at opacity 0 or 1; the bubble colours itself from the theme
// colour at every layout pass.
#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {
class Label;
}

namespace ferrolin {

class ZRRequirementsView : public ui::View {
    Q_OBJECT
public:
    explicit ZRRequirementsView(const QRectF& frame = QRectF());

    ui::View* arrowView() const { return arrowView_; }
    ui::Label* requirementsLabel() const { return requirementsLabel_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::View* backingView() const { return backingView_; }

    const std::optional<ui::Color>& themeColor() const { return themeColor_; }
    /// Takes effect at the next layout pass.
    void setThemeColor(const std::optional<ui::Color>& color) { themeColor_ = color; }

    void layoutSubviews() override;

private:
    ui::View* backingView_;
    ui::View* arrowView_;
    ui::Label* titleLabel_;
    ui::Label* requirementsLabel_;
    std::optional<ui::Color> themeColor_;
};

} // namespace ferrolin
