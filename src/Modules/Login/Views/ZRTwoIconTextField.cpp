/*
 * Puts the caller's views into the left and right slots of a text field and remembers them apart
 * from the spacers it makes itself. Layout resizes only the remembered views, then lets the base
 * class place them. Setting either kind of placeholder also puts an indent in the left slot when
 * no user view holds it.
 */
#include "Modules/Login/Views/ZRTwoIconTextField.h"

#include "Extensions/ImageZR.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace ferrolin {

namespace {
constexpr double twoIconFieldTextIndent = 8;
}

ZRTwoIconTextField::ZRTwoIconTextField(const QRectF& frame) : ui::TextField(frame) {}

void ZRTwoIconTextField::setLeftUserView(ui::View* view) {
    // The cast gives null for a null view as well as for other view types, so both skip this step.
    if (auto* image = qobject_cast<ui::ImageView*>(view))
        image->setContentMode(ui::ContentMode::Center);
    setLeftView(view, view ? ViewMode::Always : ViewMode::Never);
    leftUserView_ = view;
    setNeedsLayout();
}

void ZRTwoIconTextField::setRightUserView(ui::View* view) {
    if (auto* image = qobject_cast<ui::ImageView*>(view))
        image->setContentMode(ui::ContentMode::Center);
    if (view) {
        setRightView(view, ViewMode::Always);
    } else {
        auto* spacer = new ui::View(QRectF(0, 0, 8, 8));
        setRightView(spacer, ViewMode::Never);
    }
    rightUserView_ = view;
    setNeedsLayout();
}

ui::Button* ZRTwoIconTextField::makeEyeButton() {
    const ui::Image eye = ImageZR::templateNamed(u"eye"_qs);
    auto* button = new ui::Button(QRectF(QPointF(), eye.size()));
    button->setImage(eye);
    return button;
}

void ZRTwoIconTextField::addLeftPadding(double width) {
    // Keeps a placeholder set after the icon from replacing that icon with a blank spacer.
    if (leftUserView_)
        return;
    setLeftView(new ui::View(QRectF(0, 0, width, 0)), ViewMode::Always);
}

void ZRTwoIconTextField::setPlaceholder(const QString& placeholder) {
    addLeftPadding(twoIconFieldTextIndent);
    ui::TextField::setPlaceholder(placeholder);
}

void ZRTwoIconTextField::setAttributedPlaceholder(const ui::AttributedString& placeholder) {
    addLeftPadding(twoIconFieldTextIndent);
    ui::TextField::setAttributedPlaceholder(placeholder);
}

void ZRTwoIconTextField::layoutSubviews() {
    // The user views are squares as tall as the field; the field places them at its ends.
    const double side = bounds().height();
    for (ui::View* view : {leftUserView(), rightUserView()}) {
        // In a field 44 high the view becomes 44 by 44 with its origin unchanged; a field without
        // height leaves its size alone. This precedes the base layout so that the base works with
        // the final sizes.
        if (view && side > 0)
            view->setFrame(QRectF(view->frame().topLeft(), QSizeF(side, side)));
    }
    ui::TextField::layoutSubviews();
}

} // namespace ferrolin
