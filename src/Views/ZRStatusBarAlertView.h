// A one-line coloured strip that slides down over the status bar from the top edge of the key
// window, stays for a while and slides back up: short confirmations of the sign-in and profile
// screens. While it is shown the key window is raised to the status-bar level.
//
// The caller owns the banner while it is off screen; the key window holds it while it shows,
// and once it has slid out it is off screen again and can be shown anew.
#pragma once

#include "Extensions/MainQueueScheduler.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <optional>

namespace ferrolin {

class ZRStatusBarAlertView : public ui::View {
    Q_OBJECT
public:
    using TapBlock = std::function<void()>;

    /// A banner with a 20-point strip and no tap block.
    ZRStatusBarAlertView(const std::optional<QString>& message, const ui::Font& font,
                         const ui::Color& backgroundColor);
    /// A banner as high as the status bar plus `height` (or just `height` when the status bar
    /// is exactly that high), parked above the top edge; a tap hides it and calls `tapBlock`.
    ZRStatusBarAlertView(const std::optional<QString>& message, const ui::Font& font,
                         const ui::Color& backgroundColor, TapBlock tapBlock, double height);

    /// The banner is shown or on its way in or out.
    bool animating() const { return animating_; }
    const TapBlock& tapBlock() const { return tapBlock_; }
    ui::Label* label() const { return label_; }
    /// Runs the dismissal after the display time; the main queue unless a test sets another.
    void setScheduler(MainQueueScheduler scheduler) { scheduler_ = std::move(scheduler); }

    /// Slides in over 0.6 s after `delay` seconds; slides out by itself `dismissAfter` seconds
    /// later, or stays until hidden or tapped when `dismissAfter` is 0 or less. Nothing while
    /// the banner is already shown.
    void show(double delay, double dismissAfter);
    /// Slides out over 0.3 s and leaves the window, whose level returns to normal.
    void hide();
    /// The tap's action: hides the banner, then calls the tap block.
    void tapAction();

private:
    TapBlock tapBlock_;
    ui::Label* label_;
    bool animating_ = false;
    MainQueueScheduler scheduler_ = mainQueueScheduler();
};

} // namespace ferrolin
