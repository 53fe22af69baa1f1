/*
 * Draws a progress bar in two layers: the view paints the track over its whole area, and a child
 * view on top paints the filled part. The fill's width is worked out in one place from the
 * progress and the current bounds, and is applied again on every progress change and layout pass,
 * so resizing keeps the proportion.
 */
#include "platform/ui/ProgressView.h"

#include "platform/ui/Animation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double progressAnimationDuration = 0.25;
constexpr Color defaultTrackTint = Color::white(0.72, 0.5);

// The filled part: paints itself in the bar's progress colour, looked up when painting so
// that a tint colour set on an ancestor shows at once.
class ProgressFill : public View {
public:
    explicit ProgressFill(const ProgressView* owner) : owner_(owner) {
        setUserInteractionEnabled(false);
    }

protected:
    void draw(QPainter& painter, const QRectF& rect) override {
        painter.fillRect(rect, owner_->progressTintColor().toQColor());
    }

private:
    const ProgressView* owner_;
};
} // namespace

ProgressView::ProgressView(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setClipsToBounds(true);
    bar_ = new ProgressFill(this);
    addSubview(bar_);
    bar_->setFrame(barFrame());
}

void ProgressView::setProgress(float progress, bool animated) {
    // NaN is caught first because it compares false with both limits, so clamping would let it
    // through and the fill's width would become NaN.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (animated)
        animate(progressAnimationDuration, [this] { bar_->setFrame(barFrame()); });
    else
        performWithoutAnimation([this] { bar_->setFrame(barFrame()); });
}

Color ProgressView::progressTintColor() const {
    return progressTintColor_.value_or(tintColor());
}

void ProgressView::setProgressTintColor(const std::optional<Color>& color) {
    progressTintColor_ = color;
    // The fill looks its colour up when it paints, so a repaint of the child is enough.
    bar_->update();
}

Color ProgressView::trackTintColor() const {
    return trackTintColor_.value_or(defaultTrackTint);
}

void ProgressView::setTrackTintColor(const std::optional<Color>& color) {
    trackTintColor_ = color;
    update();
}

QRectF ProgressView::barFrame() const {
    // A bar 200 wide at progress 0.25 gives a fill 50 wide; at 0 the fill has no width.
    return QRectF(0, 0, bounds().width() * double(progress_), bounds().height());
}

void ProgressView::layoutSubviews() {
    bar_->setFrame(barFrame());
}

void ProgressView::draw(QPainter& painter, const QRectF& rect) {
    painter.fillRect(rect, trackTintColor().toQColor());
}

} // namespace ui
