// A placeholder that shimmers while content loads: a light band sweeps across its background,
// left to right, over and over, while shimmering is on. Its subviews are drawn over it.
#pragma once

#include "platform/ui/View.h"

#include <QTimer>

namespace ui {

class ShimmeringView : public View {
    Q_OBJECT
public:
    /// Seconds of one sweep.
    static constexpr double sweepDuration = 1.0;

    explicit ShimmeringView(const QRectF& frame = QRectF());

    bool isShimmering() const { return timer_.isActive(); }
    void setShimmering(bool shimmering);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    qint64 startedAt_ = 0;
};

} // namespace ui
