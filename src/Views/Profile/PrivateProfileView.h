// The notice a profile screen shows instead of another member's sections when that member's
// profile is private: "This account is private", centred under the header.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class Label;
}

namespace ferrolin {

class PrivateProfileView : public ui::View {
    Q_OBJECT
public:
    /// Made as its nib would make it (ViewZR::loadNib): the layout, then awakeFromNib().
    PrivateProfileView();

    ui::Label* label() const { return label_; }
    void setLabel(ui::Label* label) { label_ = label; }

    /// Styles the label and gives it the catalog's text, read now.
    void awakeFromNib();

private:
    QPointer<ui::Label> label_;
};

} // namespace ferrolin
