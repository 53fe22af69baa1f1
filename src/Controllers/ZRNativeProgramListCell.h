// A row of the single-tenant program list: the program's name and a disclosure arrow, both in
// the theme colour.
#pragma once

#include "Models/Program.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace ferrolin {

class ZRNativeProgramListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit ZRNativeProgramListCell(Style style = Style::Default,
                                     const QString& reuseIdentifier = {});

    ui::Label* programTitle() const { return programTitle_; }
    ui::Button* chevronButton() const { return chevronButton_; }

    /// The program's name (no text without one) in `color`; the arrow tinted `color`.
    void configure(const Program& program, const ui::Color& color);

private:
    QPointer<ui::Label> programTitle_;
    QPointer<ui::Button> chevronButton_;
};

} // namespace ferrolin
