// The trim editor's range bar: the clip's length as a track with the kept part between two
// handles. Dragging moves the nearer handle; the kept part never gets shorter than a tenth of
// a second.
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace ferrolin {

class TrimRangeView : public ui::View {
    Q_OBJECT
public:
    static constexpr double minimumLength = 0.1;

    explicit TrimRangeView(const QRectF& frame = QRectF());

    double duration() const { return duration_; }
    /// Sets the clip's length and keeps all of it.
    void setDuration(double duration);
    double startTime() const { return start_; }
    double endTime() const { return end_; }
    /// Keeps the part from `start` to `end`, held inside the clip and apart by the minimum.
    void setRange(double start, double end);
    std::function<void()> rangeChanged;

    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QRectF track() const;
    double timeAt(double x) const;
    double xAt(double time) const;

    double duration_ = 0;
    double start_ = 0;
    double end_ = 0;
    bool movingStart_ = false;
};

} // namespace ferrolin
