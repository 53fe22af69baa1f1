// One-shot view animations that many screens share: fade in, hold and fade out; a bounce; a
// flash of the background colour; a springy fade-in.
#pragma once

#include "Extensions/MainQueueScheduler.h"

#include "platform/ui/Color.h"

#include <functional>

namespace ui {
class View;
}

namespace ferrolin {

class ZRAnimations {
public:
    ZRAnimations() = delete;

    /// Fades `view` in over `duration`, and `dismissAfter` seconds after the call (the wait
    /// starts with the fade-in) fades it out over `duration`, then calls `completion`. The
    /// view is held weakly: once it is gone the fades change nothing and `completion` still
    /// runs. The wait goes through `scheduler`.
    static void showAndHide(ui::View* view, double duration = 0.3, double dismissAfter = 4.0,
                            std::function<void()> completion = {},
                            const MainQueueScheduler& scheduler = mainQueueScheduler());
    /// Grows `view` to `growScale` (ease-out), then shrinks it back to no transform (ease-in),
    /// then calls `completion`. Any transform the view had is replaced.
    static void pulse(ui::View* view, double growDuration = 0.15, double growScale = 1.6,
                      double shrinkDuration = 0.15, std::function<void()> completion = {});
    /// Turns the background to `selectedColor` over half of `duration` and back to
    /// `initialColor` over the other half, then calls `completion`.
    static void select(ui::View* view, double duration = 0.3,
                       const ui::Color& initialColor = ui::Color::whiteColor(),
                       const ui::Color& selectedColor = groupTableViewBackgroundColor(),
                       std::function<void()> completion = {});
    /// Sets the alpha to 0 and springs it to 1 over one second.
    static void unHide(ui::View* view);

    /// The background colour of grouped tables, the default flash colour of `select`.
    static constexpr ui::Color groupTableViewBackgroundColor() {
        return ui::Color::rgb255(239, 239, 244);
    }
};

} // namespace ferrolin
