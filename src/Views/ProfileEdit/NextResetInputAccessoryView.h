// The small bar over a keyboard or date picker while a form field edits: one leading button,
// "Next" or "Reset", and Done at the trailing end. It has no state: each button runs the action
// its owner gave.
#pragma once

#include "platform/ui/Toolbar.h"

#include <functional>

namespace ferrolin {

class NextResetInputAccessoryView : public ui::Toolbar {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double height = 44;
    };
    using Action = std::function<void()>;

    /// The leading button is "Next" when `nextAction` is given (it wins over a reset action),
    /// else "Reset", a fixed English title. Every caller gives one of the two.
    NextResetInputAccessoryView(Action nextAction, Action resetAction, Action doneAction);
};

} // namespace ferrolin
