// The trim editor's range bar: the clip's length as a track with the kept part between two
// handles. Dragging moves the nearer handle; the kept part never gets shorter than a tenth of
// a second. Each handle is a stop of the keyboard's focus too, which Left and Right move a tenth
// of a second, up to the other handle.
#pragma once

#include "Controllers/MediaPicker/TrimRangeHandle.h"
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
    /// Whether the pointer and the keys move the handles.
    void setEnabled(bool enabled);

    TrimRangeHandle* startHandle() const { return startHandle_; }
    TrimRangeHandle* endHandle() const { return endHandle_; }

    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QRectF track() const;
    double timeAt(double x) const;
    double xAt(double time) const;
    /// Lays the handles' stops over the handles drawn.
    void placeHandles();
    /// `handle` stepped by a key.
    void stepped(const TrimRangeHandle& handle);

    double duration_ = 0;
    double start_ = 0;
    double end_ = 0;
    bool movingStart_ = false;
    TrimRangeHandle* startHandle_ = nullptr; // subviews, which live as long as the bar
    TrimRangeHandle* endHandle_ = nullptr;
};

} // namespace ferrolin
