#include "platform/ui/StandInSightWatch.h"

#include "platform/ui/AreaInSight.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace ui {

StandInSightWatch::StandInSightWatch(TextField& field)
    : QObject(&field), field_(field), watch_([this] { check(); }) {}

void StandInSightWatch::setStanding(bool standing) {
    standing_ = standing;
    seen_ = false;
    watch_.watch(standing ? &field_ : nullptr);
    if (standing)
        check();
}

void StandInSightWatch::check() {
    if (!standing_ || !field_.isFirstResponder())
        return;
    // A new superview is watched up to the window again.
    watch_.watch(&field_);
    // The field may start under the input view, until its list has made room.
    if (inSight())
        seen_ = true;
    else if (seen_)
        field_.resignFirstResponder();
}

bool StandInSightWatch::inSight() const {
    if (!field_.isVisible())
        return false;
    for (View* around = field_.superview(); around; around = around->superview())
        if (auto* list = qobject_cast<ScrollView*>(around); list && list->isScrollEnabled())
            if (!areaInSight(*list).intersects(field_.convertRectTo(field_.bounds(), list)))
                return false;
    return true;
}

} // namespace ui
