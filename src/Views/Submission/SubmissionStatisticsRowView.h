// One further figure of the statistics panel: its count and, beside it, what it counts.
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

private:
    QPointer<ui::Label> numberLabel_;
    QPointer<ui::Label> descriptionLabel_;
};

} // namespace ferrolin
