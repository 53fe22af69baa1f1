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
    explicit ProgressFill(const ProgressView* owner) : m_owner(owner) {
        setUserInteractionEnabled(false);
    }

protected:
    void draw(QPainter& painter, const QRectF& rect) override {
        painter.fillRect(rect, m_owner->progressTintColor().toQColor());
    }

private:
    const ProgressView* m_owner;
};
} // namespace

ProgressView::ProgressView(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setClipsToBounds(true);
    m_bar = new ProgressFill(this);
    addSubview(m_bar);
    m_bar->setFrame(barFrame());
}

void ProgressView::setProgress(float progress, bool animated) {
    m_progress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (animated)
        animate(progressAnimationDuration, [this] { m_bar->setFrame(barFrame()); });
    else
        performWithoutAnimation([this] { m_bar->setFrame(barFrame()); });
}

Color ProgressView::progressTintColor() const {
    return m_progressTintColor.value_or(tintColor());
}

void ProgressView::setProgressTintColor(const std::optional<Color>& color) {
    m_progressTintColor = color;
    m_bar->update();
}

Color ProgressView::trackTintColor() const {
    return m_trackTintColor.value_or(defaultTrackTint);
}

void ProgressView::setTrackTintColor(const std::optional<Color>& color) {
    m_trackTintColor = color;
    update();
}

QRectF ProgressView::barFrame() const {
    return QRectF(0, 0, bounds().width() * double(m_progress), bounds().height());
}

void ProgressView::layoutSubviews() {
    m_bar->setFrame(barFrame());
}

void ProgressView::draw(QPainter& painter, const QRectF& rect) {
    painter.fillRect(rect, trackTintColor().toQColor());
}

} // namespace ui
