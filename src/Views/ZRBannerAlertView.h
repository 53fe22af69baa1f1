// The white bottom banner of the status alert presenter: a message on the left and, when the
// banner has a retry handler, a Retry button in an 80-point column on the right. The presenter
// places the banner below its window and slides it up; the banner slides itself out (`hide`)
// and answers its Retry button.
//
// A banner is made for one presentation: once its slide-out has ended it leaves its window and
// deletes itself (later, on the main loop), so whoever keeps it holds it with a QPointer.
#pragma once

#include "Views/Constraints.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>

namespace ferrolin {

class ZRBannerAlertView : public ui::View {
    Q_OBJECT
public:
    using RetryHandler = std::function<void()>;

    /// A banner with a Retry button when `retryHandler` is given, without one otherwise.
    explicit ZRBannerAlertView(RetryHandler retryHandler = {});

    const RetryHandler& retryHandler() const { return retryHandler_; }
    /// The constraints that place the banner: `top` parks it just below its window, `bottom`
    /// brings it on screen. The presenter fills them in.
    Constraints& snpConstraints() { return snpConstraints_; }
    /// The message; "Network error. Check your network connection." until replaced.
    ui::Label* textLabel() const { return textLabel_; }
    ui::Button* retryButton() const { return retryButton_; }

    /// Told when Retry is pressed, after the slide-out has started and before the retry
    /// handler runs, so that the presenter is free for the banner the handler may ask for.
    std::function<void()> onRetryPressed;

    /// The Retry button's action: slides the banner out at once, then tells `onRetryPressed`
    /// and calls the retry handler.
    void callRetry();
    /// Slides the banner down out of its window over 0.3 s after `delay` seconds, then calls
    /// `completion` and removes the banner, whether or not the slide ran to its end (a slide
    /// cut short still ends the banner's presentation).
    void hide(double delay, std::function<void()> completion = {});

    /// No intrinsic width; 60 points high.
    QSizeF intrinsicContentSize() const override;

private:
    RetryHandler retryHandler_;
    Constraints snpConstraints_;
    ui::Label* textLabel_;
    ui::Button* retryButton_;
};

} // namespace ferrolin
