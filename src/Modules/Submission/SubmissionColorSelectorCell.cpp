/*
 * Draws a swatch as a coloured view with a gradient child on top, and switches that child between
 * full size and a dot. Showing and hiding record the wanted state at once, then change the child's
 * transform and the shadow's opacity, directly or inside an animation. A finished collapse reads
 * that recorded state before it hides the child.
 */
#include "Modules/Submission/SubmissionColorSelectorCell.h"

#include "platform/ui/Animation.h"

namespace ferrolin {

namespace {

/// The mark's side inside the 40-point swatch.
constexpr double selectionSide = 2 * SubmissionColorSelectorCell::Constants::selectionRadius;

// A mark of 30 points scaled by 0.01 is 0.3 points across.
QTransform collapsed() {
    return QTransform::fromScale(SubmissionColorSelectorCell::Constants::minScale,
                                 SubmissionColorSelectorCell::Constants::minScale);
}

} // namespace

SubmissionColorSelectorCell::SubmissionColorSelectorCell(const QRectF& frame)
    : ui::View(frame), selectionView_(new GradientView()) {
    setCornerRadius(Constants::viewRadius);
    // The glow falls outside the bounds, so clipping would cut it off.
    setClipsToBounds(false);
    selectionView_->setCornerRadius(Constants::selectionRadius);
    selectionView_->setBlendMode(QPainter::CompositionMode_Overlay);
    selectionView_->update({Constants::gradientStartColor, Constants::gradientEndColor}, {0, 1});
    selectionView_->setTransform(collapsed());
    selectionView_->setHidden(true);
    // Touches pass through the mark to the swatch itself.
    selectionView_->setUserInteractionEnabled(false);
    addSubview(selectionView_);
    setSwatchColor(ui::Color::black());
}

void SubmissionColorSelectorCell::setSwatchColor(const ui::Color& color) {
    setBackgroundColor(color);
    // Only colour and offset change, so a lit glow keeps its opacity.
    ui::Shadow glow = shadow();
    glow.color = color;
    glow.offset = QPointF(0, Constants::shadowOffset);
    setShadow(glow);
}

void SubmissionColorSelectorCell::setGlow(double opacity) {
    ui::Shadow glow = shadow();
    glow.opacity = opacity;
    setShadow(glow);
}

void SubmissionColorSelectorCell::showSelection(bool animated) {
    shown_ = true;
    // Unhidden before growing, or the animation would run unseen.
    selectionView_->setHidden(false);
    const auto grow = [this] {
        selectionView_->setTransform(QTransform());
        setGlow(Constants::shadowOpacity);
    };
    if (animated)
        ui::animate(Constants::animDuration, grow);
    else
        grow();
}

void SubmissionColorSelectorCell::hideSelection(bool animated) {
    shown_ = false;
    const auto collapse = [this] {
        selectionView_->setTransform(collapsed());
        setGlow(0);
    };
    if (!animated) {
        collapse();
        selectionView_->setHidden(true);
        return;
    }
    // The swatch may be deleted before the animation ends.
    QPointer<SubmissionColorSelectorCell> self = this;
    ui::animate(Constants::animDuration, collapse, [self](bool) {
        // Chosen again while it collapsed: the mark stays.
        if (self && !self->shown_)
            self->selectionView_->setHidden(true);
    });
}

void SubmissionColorSelectorCell::layoutSubviews() {
    const QRectF area = bounds();
    // In a swatch of 40 by 39.5 the mark starts at (5, 4.75).
    selectionView_->setFrame(QRectF(area.center().x() - selectionSide / 2,
                                    area.center().y() - selectionSide / 2, selectionSide,
                                    selectionSide));
}

} // namespace ferrolin
