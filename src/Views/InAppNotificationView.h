// The rounded pill that announces, while the app is in use, a push notification that carries a
// link. It fades in 60 points below the status bar; a tap calls `action`, a sideways swipe
// calls `cancel`, and left alone it fades out 8 s after its fade-in and calls `cancel`.
//
// One showing may call the handlers more than once: the end of the display time calls `cancel`
// also after a tap or a swipe. Callers act on the first call only.
//
// The caller owns the view while it is off screen; the key window holds it while it shows.
#pragma once

#include "Extensions/MainQueueScheduler.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>
#include <optional>

namespace ferrolin {

class InAppNotificationView : public ui::View {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    struct Constants {
        static constexpr double height = 40;
        static constexpr double horizontalInset = 10;
        /// Points between the status bar's bottom edge and the view.
        static constexpr double topSpacing = 60;
        /// Seconds from the end of the fade-in to the dismissal.
        static constexpr double displayTime = 8.0;
    };

    /// The pill for `message`, full width below the status bar, transparent and off screen.
    InAppNotificationView(const std::optional<QString>& message, Handler action,
                          Handler cancel = {});
    /// The pill in `frame`, with no handlers.
    explicit InAppNotificationView(const QRectF& frame);

    const Handler& action() const { return action_; }
    const Handler& cancel() const { return cancel_; }
    /// On screen: set by `show`, cleared when its fade-out ends.
    bool animating() const { return animating_; }
    /// The pill itself, holding the message.
    ui::Label* label() const { return label_; }
    /// Runs the dismissal after the display time; the main queue unless a test sets another.
    void setScheduler(MainQueueScheduler scheduler) { scheduler_ = std::move(scheduler); }

    /// Adds the view to the key window and fades it in over 0.6 s; nothing while it is
    /// already on screen or when there is no key window.
    void show();
    /// The tap's action: fades out, then calls `action`.
    void viewTapped();
    /// The sideways swipe's action: fades out, then calls `cancel`.
    void viewSwiped();

private:
    void dismiss();
    void fadeOut();

    Handler action_;
    Handler cancel_;
    bool animating_ = false;
    ui::Label* label_;
    MainQueueScheduler scheduler_ = mainQueueScheduler();
};

} // namespace ferrolin
