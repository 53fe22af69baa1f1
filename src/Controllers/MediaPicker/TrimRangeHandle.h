// A handle of the trim editor's range bar as the keyboard reaches it: a stop of its own, lying
// over the handle the bar draws. Left and Right step it back or on (ValueChanged, `step` saying
// which way); the pointer goes through it to the bar, whose drag moves the nearer handle.
#pragma once

#include "platform/ui/Control.h"

namespace ferrolin {

class TrimRangeHandle : public ui::Control {
    Q_OBJECT
public:
    using ui::Control::Control;

    /// The way the last key stepped it: -1 back, 1 on.
    int step() const { return step_; }

    bool stepByKey(int key) override;
    View* hitTest(const QPointF& point) override;

private:
    int step_ = 0;
};

} // namespace ferrolin
