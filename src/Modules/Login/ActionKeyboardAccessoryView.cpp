/*
 * Draws a title and an arrow at the bar's right edge and turns a tap into a delegate call. The
 * constructor lays out the views and hooks up the recognizer, setEnabled drives both the dimming
 * and whether tap forwards anything, and setTintColor repaints both views in one colour.
 */
#include "Modules/Login/ActionKeyboardAccessoryView.h"

#include "Extensions/FontZR.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <QPainter>
#include <QPainterPath>

namespace ferrolin {

namespace {

/// A right-pointing arrow, drawn in `color`.
ui::Image accessoryArrow(const ui::Color& color) {
    return ui::Image::drawn(QSizeF(20, 20), [color](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(color.toQColor(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        // In the 20 by 20 box the shaft runs along the middle height; both head strokes start 6
        // left of the tip and 6 above or below it, meeting at (17, 10).
        painter.drawLine(QPointF(3, 10), QPointF(17, 10));
        painter.drawLine(QPointF(11, 4), QPointF(17, 10));
        painter.drawLine(QPointF(11, 16), QPointF(17, 10));
    });
}

} // namespace

ActionKeyboardAccessoryView::ActionKeyboardAccessoryView()
    : ui::View(QRectF(0, 0, ui::Screen::current().size.width(), height)) {
    titleLabel_ = new ui::Label();
    titleLabel_->setFont(FontZR::semiBoldZrFont(15));
    addSubview(titleLabel_);
    iconView_ = new ui::ImageView(accessoryArrow(ui::Color::white(1)));
    addSubview(iconView_);
    ui::LayoutConstraint::activate({
        titleLabel_->trailingAnchor().constraintEqualTo(iconView_->leadingAnchor(), -10),
        titleLabel_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        iconView_->trailingAnchor().constraintEqualTo(trailingAnchor(), -20),
        iconView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
    });
    // The recognizer's handler holds a weak pointer, so a tap delivered after the bar is destroyed
    // does nothing.
    const QPointer<ActionKeyboardAccessoryView> self = this;
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([self](ui::GestureRecognizer&) {
        if (self)
            self->tap();
    }));
}

void ActionKeyboardAccessoryView::setEnabled(bool enabled) {
    enabled_ = enabled;
    const double alpha = enabled ? 1.0 : 0.3;
    titleLabel_->setAlpha(alpha);
    iconView_->setAlpha(alpha);
}

void ActionKeyboardAccessoryView::setTintColor(const ui::Color& color) {
    ui::View::setTintColor(color);
    titleLabel_->setTextColor(color);
    // The colour is painted into the image, so a new tint needs a new drawing.
    iconView_->setImage(accessoryArrow(color));
}

void ActionKeyboardAccessoryView::tap() {
    if (enabled_ && delegate_)
        delegate_->actionKeyboardAccessoryViewTapped(*this);
}

} // namespace ferrolin
