/*
 * Drives a web sign-in from the first load to the handover to the router. viewDidLoad creates the
 * web view with this object as both its delegate and the lifetime that guards the delegate, then
 * loads currentURL. The web view's callbacks show and dismiss the shared spinner, send failures to
 * analytics and end in didObtainSession, which stores cookies before finishSignIn queues the
 * navigation. What viewWillAppear takes on, the reachability observer and a shown navigation bar,
 * viewWillDisappear gives back.
 */
#include "Controllers/SingleSignOn/SsoViewController.h"

#include "Controllers/WebPages/SessionPageRequest.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Views/ZRSpinner.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/Reachability.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

namespace {

/// The service's address, whose host alone ends a web sign-in.
QUrl ssoServiceURL() {
    return Environment::sharedInstance().baseUrl().value_or(QUrl());
}

QString ssoNetworkStatus(const ApplicationRouterProtocol* router) {
    // Without a router or a reachability monitor the network counts as unreachable, and the
    // current status is not asked for.
    if (!router || !router->screenServices().reachabilityMonitor())
        return u"unreachable"_qs;
    switch (net::Reachability::currentStatus()) {
    case net::Reachability::Status::notReachable:
        return u"unreachable"_qs;
    case net::Reachability::Status::reachableViaWiFi:
        return u"wifi"_qs;
    case net::Reachability::Status::reachableViaWWAN:
        return u"celluar"_qs;
    }
    // Reached by a status outside the three cases; analytics then gets an empty string.
    return QString();
}

} // namespace

SsoViewController::SsoViewController(const QUrl& currentURL, Program program,
                                     std::shared_ptr<ApplicationRouterProtocol> applicationRouter)
    : currentURL(currentURL), applicationRouter(std::move(applicationRouter)),
      program(std::move(program)) {}

SsoViewController::~SsoViewController() {
    // Covers a screen destroyed while still observing; after viewWillDisappear the token is
    // already gone and this does nothing.
    stopObservingReachability();
}

void SsoViewController::viewDidLoad() {
    ssoView_ = new SsoWebView(this, this, ssoServiceURL());
    view()->addSubview(ssoView_);
    ui::LayoutConstraint::activate({
        ssoView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        ssoView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        ssoView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        ssoView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    loadPage();
}

void SsoViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        // The button is for a page at the root of its stack, with no page to go back to. As the
        // second of two pages it fails the size test and gets no button.
        if (navigation->viewControllers().size() == 1 &&
            navigation->viewControllers().front().get() == this) {
            auto cancel = std::make_shared<ui::BarButtonItem>(
                Localizable::genericAlertCancel(), ui::BarButtonItem::Style::Plain,
                boundTo(this, [this] { cancelButtonTapped(); }));
            cancel->setRespondsToEscape(true);
            navigationItem().setLeftBarButtonItem(cancel);
        }
        // The stack is remembered just when its bar was hidden. A bar that was already visible
        // leaves shownBarOf_ as it is, so this page does not hide it on leaving.
        if (navigation->isNavigationBarHidden()) {
            navigation->setNavigationBarHidden(false, true);
            shownBarOf_ = navigation;
        }
    }
    // Appearing twice without disappearing in between would otherwise overwrite the first token,
    // and that observer could no longer be removed.
    stopObservingReachability();
    reachabilityObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(net::Reachability::changedNotification), nullptr,
        boundTo(this, [this](const foundation::Notification&) { reachabilityChanged(); }));
}

void SsoViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The spinner is a shared instance and outlives this screen, so one shown for a load still
    // running has to go here.
    ZRSpinner::sharedInstance().dismiss();
    if (shownBarOf_)
        shownBarOf_->setNavigationBarHidden(true, true);
    shownBarOf_ = nullptr;
    stopObservingReachability();
}

void SsoViewController::stopObservingReachability() {
    if (reachabilityObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*reachabilityObserver_);
    // With the token gone a repeated call does nothing, so callers need not know whether an
    // observer is registered.
    reachabilityObserver_.reset();
}

void SsoViewController::reachabilityChanged() {
    // Starts again from currentURL, the address given at construction, not from the page the
    // member has reached.
    loadPage();
}

void SsoViewController::cancelButtonTapped() {
    dismiss(true);
}

void SsoViewController::loadPage() {
    if (ssoView_)
        ssoView_->load(currentURL);
}

void SsoViewController::didStartLoading() {
    ZRSpinner::sharedInstance().show();
}

void SsoViewController::didFinishLoading() {
    ZRSpinner::sharedInstance().dismiss();
}

void SsoViewController::didFailLoading(int code, const QString& description,
                                       const std::optional<QUrl>& url) {
    ZRSpinner::sharedInstance().dismiss();
    QMap<QString, QString> properties{
        {u"error_domain"_qs, u"WebEngine"_qs},
        {u"user_info"_qs, description},
        {u"network_status"_qs, ssoNetworkStatus(applicationRouter.get())}};
    if (url)
        properties.insert(u"url"_qs, url->toString(QUrl::FullyEncoded));
    // Code 0 counts as no code: the property is left out instead of being sent as 0.
    if (code != 0)
        properties.insert(u"status_code"_qs, QString::number(code));
    ZRAnalytics::shared()->track(u"Access:UrlLoad:error"_qs, std::nullopt, properties);
}

void SsoViewController::didObtainSession(const QString& sessionId,
                                         const QList<net::HTTPCookie>& cookies) {
    // They start every later web screen: the organisation's own sign-in cookies (and any other
    // site's) stay with this page.
    SessionCache::sharedInstance().setSsoCookies(SessionPageRequest::serviceCookies(
        cookies, SessionPageRequest::serviceOriginsFor(program)));
    // Comes after the cookies are stored, so they are in place when the queued navigation runs.
    finishSignIn(sessionId);
}

void SsoViewController::finishSignIn(const QString& sessionId) {
    const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter;
    const Program signedInProgram = program;
    // The block holds copies of the router, the program and the session id, and no pointer to this
    // screen, so it works even if the screen has gone by then. Queuing matters too: the web view
    // can report the session while it is still deciding a navigation, and the router should not
    // replace screens inside that call.
    foundation::DispatchQueue::main().async([router, signedInProgram, sessionId] {
        if (router)
            router->navigate(ApplicationRouterDestination::signedIn,
                             ApplicationRouterTypedContext{
                                 {ApplicationRouterContextKey::program, signedInProgram},
                                 {ApplicationRouterContextKey::sessionId, sessionId},
                                 {ApplicationRouterContextKey::isSsoSession, true}},
                             true);
    });
}

} // namespace ferrolin
