// The one way the app tells the member of a transient outcome: a toast near the bottom of a
// window (short confirmations and failed requests) and a bottom banner that slides up from the
// lower edge of the key window, with a Retry button when the caller can retry.
//
// Each of the two is a small state machine, independent of the other: idle, or showing. A
// request that arrives while the same kind is showing is dropped, never queued. The toast
// fades in over 0.3 s, starts to fade out 4.0 s after it was placed, whatever duration the
// caller passed, and is gone 0.3 s later. A banner without a retry handler slides out 4.0 s
// after its slide-in; one with a handler stays until Retry is pressed or `hideBottomAlert`.
// Every end of a banner (slide-out finished or cut short, Retry) frees the presenter for the
// next one, so an interrupted animation never blocks later banners.
//
// Main thread only. Screens use `shared()`; tests make their own instances.
#pragma once

#include "Extensions/MainQueueScheduler.h"
#include "Models/ZRAPIError.h"
#include "Views/FloatingAlertView.h"
#include "Views/SubmissionResultHandler.h"
#include "Views/ZRBannerAlertView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

namespace ferrolin {

class ZRStatusAlertController : public QObject, public SubmissionResultHandler {
    Q_OBJECT
public:
    struct Constants {
        /// Points between the toast and each side of the screen.
        static constexpr double floatingAlertHorizontalMargin = 40;
        /// Points between the toast's bottom edge and the bottom of the screen.
        static constexpr double floatingAlertBottomMargin = 60;
        static constexpr double floatingAlertHeight = 50;
        /// Seconds of the toast's fade in and of its fade out.
        static constexpr double animationDuration = 0.3;
        /// Seconds from placing the toast to the start of its fade out.
        static constexpr double floatingAlertDisplayTime = 4.0;
        /// Seconds of the banner's slide-in.
        static constexpr double bottomAlertSlideInDuration = 0.4;
        /// Seconds from the end of a banner's slide-in to the start of its slide-out, when
        /// it has no Retry button.
        static constexpr double bottomAlertDisplayTime = 4.0;
    };

    /// The app-wide presenter, created on first use and kept for the life of the process.
    static ZRStatusAlertController& shared();

    /// `scheduler` runs the end of each toast's hold; the main queue by default.
    explicit ZRStatusAlertController(MainQueueScheduler scheduler = mainQueueScheduler());
    ~ZRStatusAlertController() override;

    bool bottomAnimating() const { return bottomAnimating_; }
    bool floatingAnimating() const { return floatingAnimating_ && floatingAlertView_; }
    /// The banner presented last, while it exists.
    ZRBannerAlertView* bottomAlertView() const { return bottomAlertView_; }
    /// The one toast view, reused for every toast.
    FloatingAlertView* floatingAlertView();

    /// Shows `message` in the toast on the application's last window, unless a toast is
    /// showing (then the message is dropped) or there is no window. `duration` plays no part:
    /// the toast's timing is fixed.
    void showFloatingAlert(const QString& message,
                           double duration = Constants::floatingAlertDisplayTime);
    /// A failed request as a toast: nothing for a cancelled request (code -999), the error's
    /// message otherwise (errorMessage).
    void showError(const std::optional<ZRAPIError>& error);
    /// What the member reads of `error`: its title, or "There was a problem. Please try
    /// again." without an error, or for a title that is empty or holds markup.
    static QString errorMessage(const std::optional<ZRAPIError>& error);
    /// Slides a banner up from the bottom of the key window with the error's title (the
    /// banner's network error text without an error). With a retry handler the banner shows
    /// Retry and stays up; without one it slides out by itself. Dropped while a banner is
    /// being presented; without a key window it prints a warning and shows nothing.
    void showBottomAlert(const std::optional<ZRAPIError>& error,
                         ZRBannerAlertView::RetryHandler retryHandler = {});
    /// Slides the current banner out at once; nothing when there is none.
    void hideBottomAlert();

    void showSubmissionError(const std::optional<ZRAPIError>& error) override;
    void showSubmissionSuccess() override;
    void showVideoUploadStarted() override;

private:
    void slideInEnded(const QPointer<ZRBannerAlertView>& banner, bool hasRetry);
    void bottomAlertGone() { bottomAnimating_ = false; }

    MainQueueScheduler scheduler_;
    bool bottomAnimating_ = false;
    bool floatingAnimating_ = false;
    QPointer<ZRBannerAlertView> bottomAlertView_;
    // Owned here while off screen; a window that is destroyed with the toast in it takes the
    // toast along, and the next toast builds a new one.
    QPointer<FloatingAlertView> floatingAlertView_;
};

} // namespace ferrolin
