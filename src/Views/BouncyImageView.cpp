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
    const unsigned cycle = ++cycle_;
    ui::animate(
        Constants::stepDuration, 0, easeOut(),
        boundTo(this, [this] { setFrame(frame().translated(0, -Constants::bounceOffset)); }),
        boundTo(this, [this, cycle](bool finished) {
            if (finished && cycle == cycle_)
                bounceBack();
        }));
}

void BouncyImageView::bounceBack() {
    const unsigned cycle = cycle_;
    ui::animate(Constants::stepDuration, 0, easeOut(),
                boundTo(this, [this] { setFrame(QRectF(startingPos_, frame().size())); }),
                boundTo(this, [this, cycle](bool finished) {
                    if (finished && cycle == cycle_)
                        startBouncing();
                }));
}

void BouncyImageView::stopBouncing() {
    // A step that ended just before this still has its completion queued; the new cycle number
    // keeps it from going on, or from taking the image back to where this bounce began.
    ++cycle_;
    if (startingPos_ != QPointF(0, 0))
        setFrame(QRectF(startingPos_, frame().size()));
    removeAllAnimations();
}

} // namespace ferrolin
