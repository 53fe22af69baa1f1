/*
 * Runs short view animations and chains the longer ones by starting the next step from the
 * completion of the one before, or from a scheduler. Blocks that touch the view hold it through a
 * QPointer and check it first, so a view destroyed midway is skipped while the chain goes on. An
 * empty completion is allowed.
 */
#include "Extensions/ZRAnimations.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

namespace {

ui::AnimationOptions withCurve(ui::AnimationCurve curve) {
    ui::AnimationOptions options;
    options.curve = curve;
    return options;
}

} // namespace

void ZRAnimations::showAndHide(ui::View* view, double duration, double dismissAfter,
                               std::function<void()> completion,
                               const MainQueueScheduler& scheduler) {
    QPointer<ui::View> weakView = view;
    if (weakView)
        weakView->setAlpha(0);
    ui::animate(duration, [weakView] {
        if (weakView)
            weakView->setAlpha(1);
    });
    // With the defaults the view is fully visible at 0.3 s, starts to fade at 4.0 s and is gone at
    // 4.3 s. A dismissAfter shorter than duration would start the fade-out before the fade-in has
    // ended.
    scheduler(dismissAfter, [weakView, duration, completion = std::move(completion)] {
        ui::animate(
            duration,
            [weakView] {
                if (weakView)
                    weakView->setAlpha(0);
            },
            [completion](bool) {
                if (completion)
                    completion();
            });
    });
}

void ZRAnimations::pulse(ui::View* view, double growDuration, double growScale,
                         double shrinkDuration, std::function<void()> completion) {
    QPointer<ui::View> target = view;
    ui::animate(
        growDuration, 0, withCurve(ui::AnimationCurve::EaseOut),
        [target, growScale] {
            if (target)
                target->setTransform(QTransform::fromScale(growScale, growScale));
        },
        [target, shrinkDuration, completion = std::move(completion)](bool) {
            // Started from the first animation's completion so that growing and shrinking do not
            // compete for the transform; the defaults take 0.15 + 0.15 = 0.3 s.
            ui::animate(
                shrinkDuration, 0, withCurve(ui::AnimationCurve::EaseIn),
                [target] {
                    if (target)
                        target->setTransform(QTransform());
                },
                [completion](bool) {
                    if (completion)
                        completion();
                });
        });
}

void ZRAnimations::select(ui::View* view, double duration, const ui::Color& initialColor,
                          const ui::Color& selectedColor, std::function<void()> completion) {
    QPointer<ui::View> target = view;
    // Each direction gets half the time: a duration of 0.3 runs 0.15 there and 0.15 back.
    const double half = duration / 2;
    ui::animate(
        half,
        [target, selectedColor] {
            if (target)
                target->setBackgroundColor(selectedColor);
        },
        [target, half, initialColor, completion = std::move(completion)](bool) {
            ui::animate(
                half,
                [target, initialColor] {
                    // The view ends on the colour passed in, not on the one it had before, so a
                    // view that is not white needs its own colour as initialColor.
                    if (target)
                        target->setBackgroundColor(initialColor);
                },
                [completion](bool) {
                    if (completion)
                        completion();
                });
        });
}

void ZRAnimations::unHide(ui::View* view) {
    QPointer<ui::View> target = view;
    if (!target)
        return;
    // Set outside the animation so that the spring starts from transparent even when the view was
    // already visible.
    target->setAlpha(0);
    ui::animateWithSpring(1.0, 0, 0.9, 1.0, [target] {
        if (target)
            target->setAlpha(1);
    });
}

} // namespace ferrolin
