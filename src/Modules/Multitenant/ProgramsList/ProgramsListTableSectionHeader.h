// The header of a section of the programs list: a title and a subtitle that wrap at the width
// the layout gives them.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

class ProgramsListTableSectionHeader : public ui::View {
    Q_OBJECT
public:
    explicit ProgramsListTableSectionHeader(const QRectF& frame = QRectF());

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subtitleLabel() const { return subtitleLabel_; }

    void layoutSubviews() override;

private:
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> subtitleLabel_;
};

} // namespace ferrolin
