// Acts on parsed deep links: every link that opens something inside the app (push payloads,
// web links from e-mails or the web, links in the app's web pages and assistant results) runs
// a fixed chain of checks, then opens its destination through the router and records one
// analytics event, or reacts to the failed check: offers a switch to the link's program, falls
// back to a nearby screen with a short message, shows an in-app banner for a push that arrived
// while the app was in use, or holds the link until the tab bar shows.
//
// State is the one deferred link (with the push title that came with it); a newer one replaces
// it. Links that do not parse are dropped and logged without their contents. Everything runs on
// the main queue; the chain continues on later turns of it, so `handle` returns at once.
#pragma once

#include "Application/DeepLinkFeedItemController.h"
#include "Extensions/MainQueueScheduler.h"
#include "Lib/Trackable.h"
#include "Models/Program.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Routing/DeeplinkError.h"
#include "Routing/DeeplinkHandling.h"
#include "Routing/DeeplinkType.h"
#include "Views/InAppNotificationView.h"

#include <QPointer>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class AlertController;
}

namespace ferrolin {

class ZRStatusAlertController;

class DeeplinkController;

/// The event of one opened link: "DeeplinkPush:open" for "zr" links, "DeeplinkEmail:open" for
/// web links.
class DeeplinkAnalyticsEvent : public TrackableEvent {
public:
    enum class Source { push, email };
    DeeplinkAnalyticsEvent(Source source, DeeplinkType type)
        : source(source), type(std::move(type)) {}
    QString name() const override;

    Source source;
    DeeplinkType type;
};

class DeeplinkController : public DeeplinkHandling,
                           public Trackable<DeeplinkAnalyticsEvent>,
                           public std::enable_shared_from_this<DeeplinkController> {
public:
    using AnalyticsEvent = DeeplinkAnalyticsEvent;

    struct Constants {
        static constexpr const char* recentDestination = "recent";
        static constexpr const char* unreadDestination = "unread";
        static constexpr const char* pushLocation = "push_deeplink";
        static constexpr const char* emailLocation = "email_deeplink";
        static constexpr const char* defaultNotificationTitle = "Tap to view new content.";
        static constexpr const char* currentCommunity = "current community";
        static constexpr double toastDuration = 4.0;
    };

    /// Holds `router` weakly. Made with std::make_shared.
    explicit DeeplinkController(const std::shared_ptr<ApplicationRouterProtocol>& router,
                                std::shared_ptr<ZRFeedAPIFactory> feedFactory = nullptr);

    const std::optional<QUrl>& deferredDeepLink() const { return deferredDeepLink_; }
    const std::optional<QString>& deeplinkNotificationTitle() const {
        return deeplinkNotificationTitle_;
    }
    const std::shared_ptr<DeepLinkFeedItemController>& deeplinkFeedItemController() const {
        return deeplinkFeedItemController_;
    }

    void openDeferredDeepLink() override;
    /// True for every deep link (opened, deferred or refused), false for any other URL.
    bool open(const QUrl& url) override;
    /// Returns whether `url` is a deep link.
    bool openLink(const QUrl& url, const std::optional<QString>& notificationTitle,
                  bool userInitiated) override;
    void handle(const QUrl& url, const DeeplinkType& type,
                const std::optional<QString>& notificationTitle, bool userInitiated);
    /// The alert that offers to sign out and into program `programId`, then open `url`.
    void confirmProgramSwitch(qint64 programId, const QUrl& url);
    /// The alert that asks to leave `currentProgram` ("current community" without a name);
    /// "Switch communities" runs `onSwitch`, "Cancel" nothing.
    static std::shared_ptr<ui::AlertController>
    programSwitchAlert(const std::optional<Program>& currentProgram,
                       std::function<void()> onSwitch);
    /// Opens the destination of `type` and records its event.
    void route(const QUrl& url, const DeeplinkType& type);

    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

    /// The banner of the last push that arrived while the app was in use, while it exists.
    InAppNotificationView* inAppNotification() const { return inAppNotification_; }
    /// Where toasts show; the app-wide presenter unless a test sets another.
    void setStatusAlerts(ZRStatusAlertController* alerts);
    /// Runs the banners' display time; the main queue unless a test sets another.
    void setBannerScheduler(MainQueueScheduler scheduler) {
        bannerScheduler_ = std::move(scheduler);
    }

private:
    /// Once the switched-to program's images are in place (`failure` none): its sign-in over
    /// `presenter`, with `url` held until the member is signed in there; else the failure.
    void openSwitchedProgramLogin(const Program& program,
                                  const std::weak_ptr<ui::ViewController>& presenter,
                                  const QUrl& url, std::exception_ptr failure);
    using Continuation = std::function<void(const std::optional<DeeplinkError>&)>;
    void runChecks(const QUrl& url, const DeeplinkType& type,
                   const std::optional<QString>& notificationTitle, bool userInitiated);
    void continueAfterBanner(const QUrl& url, const DeeplinkType& type,
                             const std::optional<QString>& notificationTitle);
    void handleError(const DeeplinkError& error, const QUrl& url,
                     const std::optional<QString>& notificationTitle, const DeeplinkType& type);
    std::optional<DeeplinkError> programCheck(const QUrl& url) const;
    void showToast(const QString& text) const;
    static bool isPush(const QUrl& url);

    std::weak_ptr<ApplicationRouterProtocol> router_;
    std::optional<QUrl> deferredDeepLink_;
    std::optional<QString> deeplinkNotificationTitle_;
    std::shared_ptr<DeepLinkFeedItemController> deeplinkFeedItemController_;
    QPointer<InAppNotificationView> inAppNotification_;
    MainQueueScheduler bannerScheduler_ = mainQueueScheduler();
    ZRStatusAlertController* alerts_;
};

} // namespace ferrolin
