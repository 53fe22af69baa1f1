#include "Views/BouncyImageView.h"

#include "platform/ui/Animation.h"

#include <QPointer>

namespace ferrolin {
namespace {

ui::AnimationOptions easeOut() {
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    return options;
}

} // namespace

BouncyImageView::BouncyImageView(const ui::Image& image, const QRectF& frame)
    : ui::ImageView(image, frame) {}

BouncyImageView::~BouncyImageView() {
    removeAllAnimations();
}

void BouncyImageView::startBouncing() {
    startingPos_ = frame().topLeft();
    QPointer<BouncyImageView> self(this);
    ui::animate(
        Constants::stepDuration, 0, easeOut(),
        [self] {
            if (self)
                self->setFrame(self->frame().translated(0, -Constants::bounceOffset));
        },
        [self](bool finished) {
            if (self && finished)
                self->bounceBack();
        });
}

void BouncyImageView::bounceBack() {
    QPointer<BouncyImageView> self(this);
    ui::animate(
        Constants::stepDuration, 0, easeOut(),
        [self] {
            if (self)
                self->setFrame(QRectF(self->startingPos_, self->frame().size()));
        },
        [self](bool finished) {
            if (self && finished)
                self->startBouncing();
        });
}

void BouncyImageView::stopBouncing() {
    if (startingPos_ != QPointF(0, 0))
        setFrame(QRectF(startingPos_, frame().size()));
    removeAllAnimations();
}

} // namespace ferrolin
