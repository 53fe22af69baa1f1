// While a field's input view (a date wheel) stands in for the keyboard, the field is watched in
// the lists that hold it: once it has been in sight, the member scrolling it out of sight (or it
// going) ends its editing, so that the wheel goes with its field rather than turning a field
// nobody sees.
#pragma once

#include "platform/ui/FocusedViewWatch.h"

namespace ui {

class TextField;

class StandInSightWatch : public QObject {
    Q_OBJECT
public:
    /// Belongs to `field`.
    explicit StandInSightWatch(TextField& field);

    /// The input view stands (`true`) or went.
    void setStanding(bool standing);

private:
    void check();
    /// Whether some of the field is in the area in sight of each list around it.
    bool inSight() const;

    TextField& field_;
    FocusedViewWatch watch_;
    bool standing_ = false;
    bool seen_ = false; // in sight since the input view came
};

} // namespace ui
