// The toast: a dark rounded box with one or two lines of white centred text. The status alert
// presenter owns one and places it near the bottom of a window for each toast.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ferrolin {

class FloatingAlertView : public ui::View {
    Q_OBJECT
public:
    explicit FloatingAlertView(const QRectF& frame = QRectF());

    /// The message; the presenter sets its text. At most two lines, shrunk to fit the width.
    ui::Label* messageLabel() const { return messageLabel_; }

    void layoutSubviews() override;

private:
    ui::Label* messageLabel_;
};

} // namespace ferrolin
