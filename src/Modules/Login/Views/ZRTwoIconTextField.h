// The text field of the login screens: an optional view at each end (an icon on the left, an
// icon or a button such as a show-password eye on the right), each a square as tall as the
// field and drawn in the field's tint colour; without a left view the text is indented by 8
// points once a placeholder is set.
#pragma once

#include "platform/ui/TextField.h"

#include <QPointer>

namespace ui {
class Button;
}

namespace ferrolin {

class ZRTwoIconTextField : public ui::TextField {
    Q_OBJECT
public:
    explicit ZRTwoIconTextField(const QRectF& frame = QRectF());

    ui::View* leftUserView() const { return leftUserView_; }
    /// The field takes `view`; nothing removes the left view entirely (no spacer).
    void setLeftUserView(ui::View* view);
    ui::View* rightUserView() const { return rightUserView_; }
    /// The field takes `view`; nothing leaves an invisible 8 x 8 right view that never shows.
    void setRightUserView(ui::View* view);

    /// The show-password button of a login field: the image "eye" at its own size, drawn in
    /// the tint of the field that shows it.
    static ui::Button* makeEyeButton();

    /// A clear left view `width` wide, unless the field has a left user view.
    void addLeftPadding(double width);
    void setPlaceholder(const QString& placeholder);
    void setAttributedPlaceholder(const ui::AttributedString& placeholder);

    void layoutSubviews() override;

private:
    QPointer<ui::View> leftUserView_;
    QPointer<ui::View> rightUserView_;
};

} // namespace ferrolin
