// A placeholder that shimmers while content loads: a light band sweeps across its background,
// left to right, over and over, while shimmering is on, with a pause between two sweeps. Its
// content view (the shapes of what is loading) is pinned to its edges and drawn over the band.
#pragma once

#include "platform/ui/View.h"

#include <QTimer>
#include <algorithm>

namespace ui {

class ShimmeringView : public View {
    Q_OBJECT
public:
    explicit ShimmeringView(const QRectF& frame = QRectF());

    bool isShimmering() const { return timer_.isActive(); }
    void setShimmering(bool shimmering);

    View* contentView() const { return contentView_; }
    /// Replaces the content view (the old one is released) and pins it to the four edges.
    void setContentView(View* contentView);
    /// Seconds between the end of one sweep and the start of the next.
    double shimmeringPauseDuration() const { return pauseDuration_; }
    void setShimmeringPauseDuration(double seconds) { pauseDuration_ = std::max(0.0, seconds); }
    /// How much of the content shows through outside the band, 0 to 1: the lower, the brighter
    /// the band stands out.
    double shimmeringOpacity() const { return opacity_; }
    void setShimmeringOpacity(double opacity) { opacity_ = std::clamp(opacity, 0.0, 1.0); }
    /// Points per second the band travels.
    double shimmeringSpeed() const { return speed_; }
    void setShimmeringSpeed(double pointsPerSecond) { speed_ = std::max(1.0, pointsPerSecond); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    qint64 startedAt_ = 0;
    View* contentView_ = nullptr;
    double pauseDuration_ = 0.4;
    double opacity_ = 0.5;
    double speed_ = 230;
};

} // namespace ui
