// The engine behind `ui::animate`: collects the property changes made inside an animation
// block as tracks (view, property, from, to) and drives what the views show on a timer.
// Views call it from their setters; nothing else needs it. Completions run on a later turn of
// the main loop; when the application's loop ends, running animations end unfinished and every
// completion still waiting runs then, so none is left holding what it would have released.
#pragma once

#include "platform/ui/Animation.h"

#include <QPointer>
#include <QVariant>
#include <memory>
#include <vector>

namespace ui {

class View;

class Animator {
public:
    enum class Property { Frame, Alpha, BackgroundColor, Transform };

    /// Records a change of `property` of `view`. Returns true when an animation block is open
    /// (the animator will show the change gradually), false when the view should show the
    /// new value at once. Either way any running track of the same property is cancelled.
    static bool recordChange(View* view, Property property, const QVariant& from,
                             const QVariant& to);
    /// Cancels every running track of `view` (their animations end with finished = false
    /// when no tracks remain).
    static void cancelAll(View* view);
    /// Whether a track of `property` of `view` is running.
    static bool isAnimating(const View* view, Property property);

    struct Transaction;

private:
    friend void animate(double, double, const AnimationOptions&, const AnimationBlock&,
                        const AnimationCompletion&);
    friend void performWithoutAnimation(const AnimationBlock&);
    static void run(double duration, double delay, const AnimationOptions& options,
                    const AnimationBlock& animations, const AnimationCompletion& completion);
    static void suspend(const AnimationBlock& changes);
};

} // namespace ui
