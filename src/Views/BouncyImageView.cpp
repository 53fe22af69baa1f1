#include "Views/BouncyImageView.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/Animation.h"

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
    ui::animate(
        Constants::stepDuration, 0, easeOut(),
        boundTo(this, [this] { setFrame(frame().translated(0, -Constants::bounceOffset)); }),
        boundTo(this, [this](bool finished) {
            if (finished)
                bounceBack();
        }));
}

void BouncyImageView::bounceBack() {
    ui::animate(Constants::stepDuration, 0, easeOut(),
                boundTo(this, [this] { setFrame(QRectF(startingPos_, frame().size())); }),
                boundTo(this, [this](bool finished) {
                    if (finished)
                        startBouncing();
                }));
}

void BouncyImageView::stopBouncing() {
    if (startingPos_ != QPointF(0, 0))
        setFrame(QRectF(startingPos_, frame().size()));
    removeAllAnimations();
}

} // namespace ferrolin
