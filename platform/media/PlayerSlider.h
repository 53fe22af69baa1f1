// A bar of a video player's controls whose value, from 0 at its left end to 1 at its right, a
// press sets and a drag follows: how far into the video, how loud. It sends ValueChanged each
// time the pointer moves it; its owner sets the value otherwise, and leaves it alone while the
// member holds it (`isTracking`).
#pragma once

#include "platform/ui/Control.h"

namespace media {

class PlayerSlider : public ui::Control {
    Q_OBJECT
public:
    explicit PlayerSlider(const QRectF& frame = QRectF());

    double value() const { return value_; }
    /// Kept within 0 and 1; a value that is not a number counts as 0.
    void setValue(double value);

    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    /// Sets the value under the pointer and tells the owner.
    void follow(const ui::Touch& touch);
    /// The thin line the value fills, inset so that the knob fits at either end.
    QRectF track() const;

    double value_ = 0;
};

} // namespace media
