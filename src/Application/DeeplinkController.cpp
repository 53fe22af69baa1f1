/*
 * Carries a deep link from its URL to the screen it names. The open methods detect the link's type
 * and hand it to handle(), which queues runChecks() on the main queue. From there it passes the
 * screen checks, for some pushes a banner, then the program and status checks in
 * continueAfterBanner(), and reaches route(), which navigates and for most kinds records an event.
 * A failed check goes to handleError(), which drops the link, shows a toast, offers a program
 * switch or stores the link. One link is stored at a time, and it waits until
 * openDeferredDeepLink() is called.
 */
#include "Application/DeeplinkController.h"

#include "API/ProgramsAPI.h"
#include "Extensions/AppLog.h"
#include "Extensions/Localizable.h"
#include "Extensions/V340.h"
#include "Extensions/V341.h"
#include "Extensions/V350.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BookmarkSorting.h"
#include "Models/BrandingAssetsManager.h"
#include "Models/Channel.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/DeeplinkDetector.h"
#include "Views/InAppNotificationView.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

namespace ferrolin {

namespace {

using Kind = DeeplinkType::Kind;
using Key = ApplicationRouterContextKey;
using Destination = ApplicationRouterDestination;

// The classes are matched by their qualified names as text, so renaming or moving one of them
// makes this check fail without a compile error. A null controller counts as no biometric screen.
bool isBiometricScreen(const ui::ViewController* controller) {
    return controller && (controller->inherits("ferrolin::BiometricLoginViewController") ||
                          controller->inherits("ferrolin::EnableBiometricsAlertController"));
}

} // namespace

QString DeeplinkAnalyticsEvent::name() const {
    return source == Source::push ? u"DeeplinkPush:open"_qs : u"DeeplinkEmail:open"_qs;
}

// The feed factory is only passed on to the feed item controller; the other link kinds need no
// item fetch.
DeeplinkController::DeeplinkController(const std::shared_ptr<ApplicationRouterProtocol>& router,
                                       std::shared_ptr<ZRFeedAPIFactory> feedFactory)
    : router_(router), deeplinkFeedItemController_(std::make_shared<DeepLinkFeedItemController>(
                           router, std::move(feedFactory))),
      alerts_(&ZRStatusAlertController::shared()) {}

// Passed on as well, so that toasts from the item fetch appear in the same place as the ones shown
// here.
void DeeplinkController::setStatusAlerts(ZRStatusAlertController* alerts) {
    alerts_ = alerts;
    deeplinkFeedItemController_->setStatusAlerts(alerts);
}

// Copies are taken and the members cleared before handle(), so a second call does not open the
// same link twice. If a check fails again, handleError() stores the link anew. It is handled as
// user initiated, which spares the member a banner for a push that has already waited.
void DeeplinkController::openDeferredDeepLink() {
    if (!deferredDeepLink_)
        return;
    const std::optional<DeeplinkType> type = DeeplinkDetector::detect(*deferredDeepLink_);
    if (!type)
        return;
    const QUrl url = *deferredDeepLink_;
    const std::optional<QString> title = deeplinkNotificationTitle_;
    deferredDeepLink_.reset();
    deeplinkNotificationTitle_.reset();
    handle(url, *type, title, true);
}

// True means that the link was recognised, not that a screen opened: the checks run later on the
// main queue and may still defer or drop it.
bool DeeplinkController::open(const QUrl& url) {
    const std::optional<DeeplinkType> type = DeeplinkDetector::detect(url);
    if (!type)
        return false;
    handle(url, *type, std::nullopt, true);
    return true;
}

bool DeeplinkController::openLink(const QUrl& url, const std::optional<QString>& notificationTitle,
                                  bool userInitiated) {
    const std::optional<DeeplinkType> type = DeeplinkDetector::detect(url);
    if (!type) {
        // At most 16 characters of the scheme are logged, which keeps the rest of the URL,
        // including any token in its query, out of the log.
        qCWarning(appLog, "A link that is no deep link was dropped (scheme \"%s\")",
                  qPrintable(url.scheme().left(16)));
        return false;
    }
    handle(url, *type, notificationTitle, userInitiated);
    return true;
}

// Everything is copied into the block, as the arguments are references that may not outlive this
// call. The block holds the controller weakly, so a link still queued when the controller goes
// away is dropped.
void DeeplinkController::handle(const QUrl& url, const DeeplinkType& type,
                                const std::optional<QString>& notificationTitle,
                                bool userInitiated) {
    std::weak_ptr<DeeplinkController> weakSelf = weak_from_this();
    foundation::DispatchQueue::main().async([=] {
        if (auto self = weakSelf.lock())
            self->runChecks(url, type, notificationTitle, userInitiated);
    });
}

// The order of the checks matters. A lock or unlock offer on screen holds back every kind of link,
// account links included; a missing tab bar holds back all but account links; only a link that
// passes both can raise a banner.
void DeeplinkController::runChecks(const QUrl& url, const DeeplinkType& type,
                                   const std::optional<QString>& notificationTitle,
                                   bool userInitiated) {
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    if (router && isBiometricScreen(router->topMostVisibleViewController()))
        return handleError({DeeplinkError::Kind::biometricViewPresented, {}}, url,
                           notificationTitle, type);
    // A router that is gone counts as a missing tab bar, so the link is stored rather than lost.
    if (!(router && router->tabBarControllerInApplicationHeirarchy()) && !type.isAccountLink())
        return handleError({DeeplinkError::Kind::tabbarNotPresented, {}}, url, notificationTitle,
                           type);
    // The banner is only for a link the member did not ask for while the app is active. In any
    // other application state the link goes straight on.
    if (userInitiated ||
        ui::Application::shared().applicationState() != ui::Application::State::Active)
        return continueAfterBanner(url, type, notificationTitle);

    // A push that arrived while the app is in use: the member decides through a banner. Only
    // the first of its outcomes counts; the end of its display time reports a cancel even
    // after a tap.
    if (inAppNotification_)
        inAppNotification_->deleteLater();
    // Shared by both callbacks to let the first outcome win. After a tap, std::exchange returns
    // false and the link continues; when the display time then ends, it returns true, so no cancel
    // is reported and only the banner's removal is left to do.
    auto decided = std::make_shared<bool>(false);
    // The second callback has to reach the banner, which does not exist until the constructor
    // returns, so it gets a holder that is filled afterwards. The QPointer turns null if the
    // banner is deleted earlier, for instance because a newer push replaced it.
    auto bannerHolder = std::make_shared<QPointer<InAppNotificationView>>();
    std::weak_ptr<DeeplinkController> weakSelf = weak_from_this();
    auto* banner = new InAppNotificationView(
        notificationTitle.value_or(QString::fromLatin1(Constants::defaultNotificationTitle)),
        [=] {
            if (std::exchange(*decided, true))
                return;
            if (auto self = weakSelf.lock())
                self->continueAfterBanner(url, type, notificationTitle);
        },
        [=] {
            // The display time's end always comes last: the banner has done its work.
            if (!std::exchange(*decided, true)) {
                if (auto self = weakSelf.lock())
                    self->handleError({DeeplinkError::Kind::userCanceledSwitchProgram, {}}, url,
                                      notificationTitle, type);
            }
            // Deletion is deferred because this code runs inside a callback that the banner itself
            // owns.
            if (*bannerHolder)
                (*bannerHolder)->deleteLater();
        });
    *bannerHolder = banner;
    inAppNotification_ = banner;
    banner->setScheduler(bannerScheduler_);
    banner->show();
    if (!banner->superview())
        delete banner; // no window to show it in: the push is dropped
}

// The program is checked before the member's status, so a link of another community leads to the
// switch offer and not to a toast about a feature being unavailable in the current one.
void DeeplinkController::continueAfterBanner(const QUrl& url, const DeeplinkType& type,
                                             const std::optional<QString>& notificationTitle) {
    if (const std::optional<DeeplinkError> error = programCheck(url))
        return handleError(*error, url, notificationTitle, type);
    if (!type.isAvailableForUserStatus())
        return handleError({DeeplinkError::Kind::unavailableForUserStatus, {}}, url,
                           notificationTitle, type);
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    ui::ViewController* tabBar =
        router ? router->tabBarControllerInApplicationHeirarchy() : nullptr;
    // Whatever covers the tab bar is closed first, and routing waits for the completion so that
    // the destination does not open while the old screen is still going away. Without a tab bar,
    // as an account link may have, routing starts at once.
    if (tabBar && tabBar->presentedViewController()) {
        std::weak_ptr<DeeplinkController> weakSelf = weak_from_this();
        tabBar->dismiss(true, [=] {
            if (auto self = weakSelf.lock())
                self->route(url, type);
        });
        return;
    }
    route(url, type);
}

// An empty result means the link may go on. With program 7 current, a link with program=9 gives
// differentProgram carrying 9, while program=7, no such parameter or one that integer() cannot
// read passes. Without a current program there is nothing to compare, and the link passes too.
std::optional<DeeplinkError> DeeplinkController::programCheck(const QUrl& url) const {
    const std::optional<QString> text = DeeplinkDetector::queryValue(url, u"program"_qs);
    const std::optional<qint64> linkProgram =
        text ? DeeplinkDetector::integer(*text) : std::nullopt;
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (!linkProgram || !program || *linkProgram == program->programId)
        return std::nullopt;
    return DeeplinkError{DeeplinkError::Kind::differentProgram, linkProgram};
}

// Decides what becomes of a link that was stopped: a switch dialog, a toast or fallback screen,
// storage for later, or nothing. Only the storing cases keep the link itself; the dialog keeps a
// copy in its action.
void DeeplinkController::handleError(const DeeplinkError& error, const QUrl& url,
                                     const std::optional<QString>& notificationTitle,
                                     const DeeplinkType& type) {
    switch (error.kind) {
    case DeeplinkError::Kind::differentProgram:
        if (error.programId)
            confirmProgramSwitch(*error.programId, url);
        return;
    case DeeplinkError::Kind::unavailableForUserStatus:
        // An explore link still opens the explore screen, without the channel it may have named.
        // The kinds listed below get a toast, and a kind in neither group, such as bookmarks, ends
        // without any message.
        if (type.kind == Kind::explore) {
            if (const auto router = router_.lock())
                router->navigate(Destination::explore);
        } else if (type.kind == Kind::profile || type.kind == Kind::submit ||
                   type.kind == Kind::recentActivity || type.kind == Kind::notifications ||
                   type.kind == Kind::feedFilter || type.kind == Kind::search) {
            showToast(Localizable::featureUnavailableBody());
        }
        return;
    case DeeplinkError::Kind::biometricViewPresented:
    case DeeplinkError::Kind::tabbarNotPresented:
        // Replaces a link stored earlier. The type is not kept, because openDeferredDeepLink()
        // detects it again from the URL.
        deferredDeepLink_ = url;
        deeplinkNotificationTitle_ = notificationTitle;
        return;
    case DeeplinkError::Kind::applicationActiveForPushNotification:
    case DeeplinkError::Kind::userCanceledSwitchProgram:
        return;
    }
}

// Runs a chain of asynchronous steps: the member confirms, the program is fetched, its images are
// applied, and openSwitchedProgramLogin() opens the sign-in. With no visible screen to present the
// dialog the link is dropped.
void DeeplinkController::confirmProgramSwitch(qint64 programId, const QUrl& url) {
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    ui::ViewController* presenterView = router ? router->topMostVisibleViewController() : nullptr;
    if (!presenterView)
        return;
    // Held weakly, because the screen may be closed while the member decides or while the fetch
    // and the images are under way.
    std::weak_ptr<ui::ViewController> presenter = presenterView->shared_from_this();
    std::weak_ptr<DeeplinkController> weakSelf = weak_from_this();
    const auto alert = programSwitchAlert(SessionCache::sharedInstance().program(), [=] {
        // The spinner stays up across both steps. It is dismissed in the fetch callback when that
        // step fails, and otherwise when the images are done, so each way out must take it down.
        ZRSpinner::sharedInstance().show();
        ProgramsAPI::shared().getProgram(programId, [=](const std::optional<Program>& program,
                                                        const std::optional<ZRAPIError>& error) {
            // The spinner is shared by the app, so it is dismissed even if this controller is
            // gone; only the error message needs the controller.
            auto self = weakSelf.lock();
            if (!self || !program) {
                ZRSpinner::sharedInstance().dismiss();
                if (self)
                    self->alerts_->showError(error);
                return;
            }
            // The new community's sign-in and screens show its own images, never the old
            // community's: they are in place before its sign-in opens, as when it is chosen
            // from the program list.
            BrandingAssetsManager::defaultManager().applyAssets(
                *program,
                [weakSelf, presenter, url, switched = *program](std::exception_ptr failure) {
                    // Dismissed before the controller is locked, so that it goes away in either
                    // case. The program was copied into this callback because the fetch's
                    // reference need not last until the images are in place.
                    ZRSpinner::sharedInstance().dismiss();
                    if (auto self = weakSelf.lock())
                        self->openSwitchedProgramLogin(switched, presenter, url, failure);
                });
        });
    });
    presenterView->present(alert, true);
}

// Last step of the switch. After a failure neither the sign-in opens nor is the link stored, so
// the member stays in the current community and has to follow the link again.
void DeeplinkController::openSwitchedProgramLogin(
    const Program& program, const std::weak_ptr<ui::ViewController>& presenter, const QUrl& url,
    std::exception_ptr failure) {
    if (failure) {
        // Rethrowing is the way to look inside an exception_ptr: a ZRAPIError is shown as itself,
        // anything else as an error without details.
        try {
            std::rethrow_exception(failure);
        } catch (const ZRAPIError& error) {
            alerts_->showError(error);
        } catch (...) {
            alerts_->showError(std::nullopt);
        }
        return;
    }
    if (const auto router = router_.lock()) {
        // If the presenter has been closed meanwhile, the context carries an empty value and the
        // choice of presenter is left to the router.
        const std::shared_ptr<ui::ViewController> presenting = presenter.lock();
        router->navigate(
            Destination::login,
            ApplicationRouterTypedContext{
                {Key::program, program},
                {Key::navigationController, presenting ? std::optional(presenting) : std::nullopt}},
            true);
    }
    // The link waits for openDeferredDeepLink(). Once the member is signed in to the new program,
    // its id equals the one in the link, and programCheck() lets it through.
    deferredDeepLink_ = url;
}

// The text names the community the member is in now, not the one the link leads to, which has not
// been fetched at this point. A missing program, a missing name and an empty name all fall back to
// the same fixed wording.
std::shared_ptr<ui::AlertController>
DeeplinkController::programSwitchAlert(const std::optional<Program>& currentProgram,
                                       std::function<void()> onSwitch) {
    const QString programName =
        currentProgram && currentProgram->name && !currentProgram->name->isEmpty()
            ? *currentProgram->name
            : QString::fromLatin1(Constants::currentCommunity);
    auto alert = std::make_shared<ui::AlertController>(
        V341::deeplinkSwitchCommunityAlertTitle(),
        V341::deeplinkSwitchCommunityAlertBody(programName), ui::AlertController::Style::Alert);
    // Kept in a variable because the same action object is added to the alert and then named as
    // its preferred one.
    const auto switchAction =
        std::make_shared<ui::AlertAction>(V340::sideMenuSwitchCommunityButtonTitle(),
                                          ui::AlertAction::Style::Default, std::move(onSwitch));
    alert->addAction(switchAction);
    // Cancelling drops the link.
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::logoutCancelButtonTitle(),
                                                       ui::AlertAction::Style::Cancel));
    // Switching is what the member followed the link for.
    alert->setPreferredAction(switchAction);
    return alert;
}

// Judged by the scheme alone: a link with the custom scheme counts as a push and any other as an
// email, whichever method it came in through.
bool DeeplinkController::isPush(const QUrl& url) {
    return url.scheme() == QLatin1String(DeeplinkDetector::customScheme);
}

void DeeplinkController::showToast(const QString& text) const {
    alerts_->showFloatingAlert(text, Constants::toastDuration);
}

// Cases that end in `break` reach the event at the bottom; those that end in `return` skip it. The
// event does not depend on the navigation's result, so a submit link that only produced a toast is
// recorded as well.
void DeeplinkController::route(const QUrl& url, const DeeplinkType& type) {
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    // Gives false when the router is gone as well as when it refuses, so the submit and assistant
    // toasts cover both.
    const auto navigate =
        [&](Destination destination, const std::optional<ApplicationRouterTypedContext>& context,
            bool animated) { return router && router->navigate(destination, context, animated); };
    const QString location =
        QString::fromLatin1(isPush(url) ? Constants::pushLocation : Constants::emailLocation);
    const SessionCache& session = SessionCache::sharedInstance();
    switch (type.kind) {
    case Kind::setPassword:
        navigate(
            Destination::passwordReset,
            ApplicationRouterTypedContext{{Key::url, url}, {Key::resetPasswordToken, type.token}},
            false);
        return;
    case Kind::feedItem:
        // Returns without an event here: the item still has to be fetched, and the feed item
        // controller does its own recording.
        deeplinkFeedItemController_->openFeedItem(type.itemId, type.isContent, location,
                                                  type.campaignToken);
        return;
    case Kind::verifyEmail:
        navigate(Destination::emailConfirmation, ApplicationRouterTypedContext{{Key::url, url}},
                 false);
        return;
    case Kind::feedItemComments: {
        // Only an active member gets to the comments. Guests and registering members each see
        // their own explanation; with no membership or another status nothing is shown. All of
        // these still record the event.
        const std::optional<ProgramMembership>& membership = session.programMembership();
        if (membership && membership->status == UserStatus::active) {
            const std::optional<QUrl> comments = ZRFeedContentItem::commentsURL(
                type.itemId, SessionCache::sharedInstance().program());
            navigate(Destination::comments,
                     ApplicationRouterTypedContext{{Key::commentsUrl, comments},
                                                   {Key::location, location}},
                     false);
        } else if (membership && membership->status == UserStatus::guest) {
            showToast(V350::guestUserCommentBlockText());
        } else if (membership && membership->status == UserStatus::registering) {
            showToast(V350::registeringUserCommentBlockText());
        }
        break;
    }
    case Kind::home:
        navigate(Destination::home, std::nullopt, false);
        break;
    case Kind::explore: {
        // Three outcomes follow. A known channel opens its own screen; a number that matches no
        // channel opens explore with a toast; a missing or unreadable id opens explore without
        // one, as no particular channel was asked for.
        const std::optional<qint64> channelId =
            type.channelId ? DeeplinkDetector::integer(*type.channelId) : std::nullopt;
        const std::optional<Channel> channel =
            channelId ? Channel::channel(*channelId) : std::nullopt;
        if (channel) {
            const FeedSource source(FeedType::channel, channel, std::nullopt,
                                    SessionCache::sharedInstance().program());
            navigate(Destination::channel, ApplicationRouterTypedContext{{Key::feedSource, source}},
                     true);
        } else {
            navigate(Destination::explore, std::nullopt, false);
            if (channelId)
                showToast(V341::deeplinkChannelUnavailable());
        }
        break;
    }
    case Kind::profile:
        // The id may be empty, which trackingProperties() counts as the member's own profile.
        navigate(Destination::profile,
                 ApplicationRouterTypedContext{{Key::profileId, type.profileId}}, false);
        break;
    case Kind::bookmarks:
        // Index 1 asks for the unread sorting. Any other index passes an empty sorting, and a link
        // without an index passes no context at all.
        if (!type.locationIndex)
            navigate(Destination::bookmarks, std::nullopt, true);
        else
            navigate(Destination::bookmarks,
                     ApplicationRouterTypedContext{
                         {Key::bookmarkSorting, *type.locationIndex == 1
                                                    ? std::optional(BookmarkSorting::unread)
                                                    : std::nullopt}},
                     true);
        break;
    case Kind::submit:
        if (!navigate(Destination::submit, std::nullopt, false))
            showToast(Localizable::featureUnavailableTitle());
        break;
    case Kind::recentActivity:
        // The posts shown are the member's own, so the id comes from the session and not from the
        // link; it is empty while no profile is cached.
        navigate(Destination::posts,
                 ApplicationRouterTypedContext{
                     {Key::profileId,
                      session.profile() ? std::optional(session.profile()->userId) : std::nullopt}},
                 false);
        break;
    case Kind::orgMenu:
        navigate(Destination::organizationMenu, std::nullopt, false);
        break;
    case Kind::feedFilter:
        // A filter has no screen of its own: it opens home with the filter type in the context.
        navigate(Destination::home,
                 ApplicationRouterTypedContext{{Key::feedFilterType, type.filterType}}, false);
        break;
    case Kind::notifications:
        navigate(Destination::notifications, std::nullopt, false);
        break;
    case Kind::search:
        navigate(Destination::assistantSearch,
                 ApplicationRouterTypedContext{{Key::assistantSubject, type.searchType}}, false);
        break;
    case Kind::assistant:
        if (!navigate(Destination::assistant, std::nullopt, false))
            showToast(Localizable::featureUnavailableBody());
        break;
    }
    const AnalyticsEvent event(
        isPush(url) ? AnalyticsEvent::Source::push : AnalyticsEvent::Source::email, type);
    ZRAnalytics::shared()->track(event.name(), trackingProperties(event));
}

// Builds the event's properties from the link and the session, not from what route() managed to
// open. A kind that leaves the switch by `break` also gets the campaign token at the end.
QJsonObject DeeplinkController::trackingProperties(const AnalyticsEvent& event) const {
    const DeeplinkType& type = event.type;
    QJsonObject properties;
    switch (type.kind) {
    case Kind::home:
        properties[u"location"_qs] = u"personalized_feed"_qs;
        break;
    case Kind::explore: {
        const std::optional<qint64> channelId =
            type.channelId ? DeeplinkDetector::integer(*type.channelId) : std::nullopt;
        // An id that is not a number is reported as plain explore, matching route(). For an
        // unknown channel the two differ: the member lands on explore, but the event says
        // "channel" with the name "Invalid Channel" and the id as the link wrote it.
        if (channelId) {
            const std::optional<Channel> channel = Channel::channel(*channelId);
            properties[u"content_channel_name"_qs] =
                channel ? channel->name : u"Invalid Channel"_qs;
            properties[u"content_channel_id"_qs] = *type.channelId;
            properties[u"location"_qs] = u"channel"_qs;
        } else {
            properties[u"location"_qs] = u"explore"_qs;
        }
        break;
    }
    case Kind::profile: {
        if (!type.profileId) {
            properties[u"location"_qs] = u"personal_profile"_qs;
            // Leaves the switch, not the method, so the campaign token is still added.
            break;
        }
        const std::optional<ProfileModel>& profile = SessionCache::sharedInstance().profile();
        // Without a cached profile the ids cannot be compared, and the link counts as a public
        // profile.
        const bool own = profile && profile->userId == *type.profileId;
        properties[u"location"_qs] = own ? u"personal_profile"_qs : u"public_profile"_qs;
        properties[u"profile_id"_qs] = *type.profileId;
        break;
    }
    case Kind::bookmarks:
        properties[u"location"_qs] = u"bookmarks"_qs;
        // Comparing the optional with 1 is false when it is empty, so a link without an index
        // reports the recent list, as does any index other than 1.
        properties[u"destination"_qs] = QString::fromLatin1(
            type.locationIndex == 1 ? Constants::unreadDestination : Constants::recentDestination);
        break;
    case Kind::submit:
        properties[u"location"_qs] = u"submit"_qs;
        break;
    case Kind::recentActivity:
        properties[u"location"_qs] = u"recent_activity"_qs;
        break;
    case Kind::orgMenu:
        properties[u"location"_qs] = u"organization_menu"_qs;
        break;
    case Kind::feedFilter:
        properties[u"location"_qs] = type.filterType;
        break;
    default:
        // Comments, notifications, search and assistant links end here, so their events are sent
        // with an empty object.
        return properties; // no properties, not even the campaign token
    }
    if (type.campaignToken)
        properties[u"tok"_qs] = *type.campaignToken;
    return properties;
}

} // namespace ferrolin
