// One further figure of the statistics panel: its count and, beside it, what it counts.
//
// A member may have a thousand figures, each a row of the panel's stack. The row places its
// two labels itself rather than by constraints and tells the stack its height (a line of the
// count's font and the insets around it): the stack then measures it without solving anything,
// and the panel's layout holds one box per row, not three.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class Label;
}

namespace ferrolin {

class SubmissionStatisticsRowView : public ui::View {
    Q_OBJECT
public:
    /// Made as its nib would make it (ViewZR::loadNib).
    SubmissionStatisticsRowView();

    ui::Label* numberLabel() const { return numberLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }

    /// As tall as the count with its insets; as wide as the stack makes it.
    QSizeF intrinsicContentSize() const override;
    QSizeF sizeThatFits(const QSizeF& size) const override;

protected:
    /// The count at the left edge between the insets; the description after it at its own
    /// width, cut at the row's right edge, its first baseline on the count's.
    void layoutSubviews() override;

private:
    QPointer<ui::Label> numberLabel_;
    QPointer<ui::Label> descriptionLabel_;
};

} // namespace ferrolin
