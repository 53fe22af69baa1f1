/*
 * Shows one content item's page and steers the navigation inside it. Loading the screen requests a
 * configuration with the session's cookies; once that arrives, makeWebView() installs the web view
 * and loadContent() loads what pageSource() chose. Navigation callbacks go to pageNavigation_
 * first, and links for other desktop programs are handled after it. close() pops the screen and
 * stores the service's cookies in the session, whereas entering the background under a biometric
 * lock blanks the page and pops without storing them. Until webView_ is set, taps, closing and the
 * background handler do nothing.
 */
#include "Controllers/WebContentViewController.h"

#include "API/ZRAPIClient.h"
#include "Controllers/WebPages/AppWebView.h"
#include "Controllers/WebPages/SessionPageRequest.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/StringZR.h"
#include "Extensions/WebViewConfigurationZR.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/BackChevronBarButtonItem.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DesktopHandOff.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/webview/WebView.h"

#include <algorithm>

namespace ferrolin {
namespace {
// Gives each unset service here its shared default. openDeeplink is passed on as it came, even
// when empty, to the page navigation.
WebContentViewController::Services webContentDefaults(WebContentViewController::Services services) {
    if (!services.session)
        services.session = &SessionCache::sharedInstance();
    if (!services.alerts)
        services.alerts = &ZRStatusAlertController::shared();
    if (!services.openExternally)
        services.openExternally = &ui::DesktopHandOff::open;
    if (!services.serviceOrigins)
        services.serviceOrigins = &SessionPageRequest::serviceOrigins;
    return services;
}

// Schemes and file kinds that belong to other programs of the desktop.
bool opensOutsideTheApp(const QUrl& url) {
    // QUrl keeps schemes in lower case, so this list must too. The path excludes the query, so
    // "/event.ics?id=3" matches, but the suffix test is case-sensitive and "/EVENT.ICS" does not.
    static const QStringList schemes{u"tel"_qs, u"mailto"_qs, u"itms"_qs, u"itmss"_qs};
    return schemes.contains(url.scheme()) || url.path().endsWith(u".ics"_qs);
}
} // namespace

// The order of initialisation matters: the base reads services.store before services is moved
// from, and services_ is declared ahead of pageNavigation_, which is built from its filled-in
// members.
WebContentViewController::WebContentViewController(
    std::shared_ptr<ZRFeedContentItem> item,
    std::shared_ptr<ToolBarActionsController> toolBarActionsController, Services services)
    : ContentViewController(std::move(item), std::move(toolBarActionsController), services.store),
      services_(webContentDefaults(std::move(services))),
      pageNavigation_(services_.openDeeplink, services_.alerts),
      webBrowsingView_(new WebBrowsingView) {}

WebContentViewController::~WebContentViewController() {
    // The observer and the navigation delegate both lead back to this object, so they are detached
    // before it goes.
    if (backgroundObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(backgroundObserver_);
    if (webView_)
        webView_->setNavigationDelegate(nullptr);
    // A parent means a navigation bar still holds the view and owns its deletion. The QPointer is
    // null if the view was already destroyed, which prevents a second delete.
    if (webBrowsingView_ && !webBrowsingView_->parent())
        delete webBrowsingView_;
}

void WebContentViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    if (!webView_) {
        // The web view is created in the callback, so nothing later in this method may count on
        // webView_ being set.
        WebViewConfigurationZR::withSessionCookies(
            SessionCache::sharedInstance().ssoCookies(),
            boundTo(this, [this](const net::WebViewConfiguration& configuration) {
                makeWebView(configuration);
            }));
    }
    ui::NavigationController* navigation = navigationController();
    navigationItem().setLeftBarButtonItem(BackChevronBarButtonItem::make(
        navigation ? navigation->navigationBar() : nullptr, boundTo(this, [this] { close(); })));
    webBrowsingView_->setDelegate(this);
    navigationItem().setTitleView(webBrowsingView_);
    backgroundObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::didEnterBackgroundNotification, nullptr,
        boundTo(this, [this](const foundation::Notification&) { appEnteredBackground(); }));
    // A stroke to the right anywhere leaves like the back button; the page's own gestures
    // (scrolling, links, selection) go on working alongside it.
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { close(); }));
    swipe->setDirection(ui::SwipeGestureRecognizer::Right);
    // Lets the swipe be recognised together with any other gesture instead of competing with the
    // page's own.
    swipe->shouldRecognizeSimultaneously = [](ui::GestureRecognizer&) { return true; };
    view()->addGestureRecognizer(swipe);
}

void WebContentViewController::viewWillAppear(bool animated) {
    ContentViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void WebContentViewController::makeWebView(const net::WebViewConfiguration& configuration) {
    webview::WebView* webView = AppWebView::install(contentArea(), this, configuration);
    // Stored before loading starts, because the other handlers take a null webView_ to mean there
    // is no page yet.
    webView_ = webView;
    loadContent(*webView);
}

std::optional<WebContentViewController::PageSource>
WebContentViewController::pageSource(const ZRFeedContentItem& item) const {
    // A video without embedded markup is not a dead end: it falls through to the internal,
    // external and image sources below.
    if (item.type == ZRFeedItemType::content_video) {
        if (const auto* video = dynamic_cast<const ZRFeedVideoItem*>(&item);
            video && video->embedHtml)
            return PageSource{std::nullopt, StringZR::iframeSizeAdjusted(*video->embedHtml)};
    }
    if (item.internalContentUrl) {
        const QString programId = services_.session->programIdString().value_or(QString());
        // The current program travels as a query-style parameter of the request, separately from
        // the session, which is added only further down.
        net::URLRequest request =
            ZRAPIClient::htmlRequestFor(*item.internalContentUrl, {{u"program"_qs, programId}});
        // The session goes to the service's own hosts and nowhere else.
        request.headers.removeIf([](const net::URLRequest::Header& header) {
            return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
        });
        // One matching origin is enough. For a page on any other host the loop ends without a
        // match and the request keeps no Authorization header, since the one it may have come with
        // was removed above.
        for (const QUrl& origin : services_.serviceOrigins()) {
            if (ZRAPIClient::isSameOrigin(request.url, origin)) {
                request.setValue(ZRAPIClient::authorizationValue(
                                     services_.session->sessionId().value_or(QString())),
                                 "Authorization");
                break;
            }
        }
        return PageSource{request, std::nullopt};
    }
    if (item.internalContent) {
        // Only a welcome video has its iframe size adjusted; other internal text is loaded
        // unchanged.
        if (item.type == ZRFeedItemType::welcome_video)
            return PageSource{std::nullopt, StringZR::iframeSizeAdjusted(*item.internalContent)};
        return PageSource{std::nullopt, *item.internalContent};
    }
    // The first address present wins: with both set, the external page loads and the background
    // image is not used.
    for (const std::optional<QUrl>& address : {item.externalContentUrl, item.backgroundImageUrl}) {
        if (address) {
            net::URLRequest request;
            request.url = *address;
            return PageSource{request, std::nullopt};
        }
    }
    return std::nullopt;
}

void WebContentViewController::loadContent(webview::WebView& webView) {
    const std::optional<PageSource> source = pageSource(*item());
    // An item with no source leaves the web view empty and is reported on the console only, by its
    // ID.
    if (!source) {
        foundation::Console::printLine(u"Failed to load page for Content Item with ID: "_qs +
                                       QString::number(item()->Id));
        return;
    }
    // pageSource() fills exactly one of the two members, so the absence of a request means there
    // is text to load.
    if (source->request)
        webView.load(*source->request);
    else
        webView.loadHTMLString(source->html.value_or(QString()));
}

// All three must hold: a current program, biometrics enabled for it, and its ID among those
// configured in the session. A program that allows biometrics but was never configured gives
// false.
bool WebContentViewController::isBiometricLockActive() const {
    const std::optional<Program>& program = services_.session->program();
    return program && program->biometricAuthEnabled &&
           services_.session->programIdsWithBiometricsConfigured().contains(program->programId);
}

void WebContentViewController::close() {
    if (!webView_)
        return;
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
    saveCookies();
}

void WebContentViewController::saveCookies() {
    // webView_ is a QPointer, so this covers both a view not yet made and one already destroyed.
    if (!webView_)
        return;
    // These cookies start every later web screen: what other sites set on this page (trackers,
    // their own sessions) stays with it.
    services_.session->setSsoCookies(
        SessionPageRequest::serviceCookies(webView_->cookies(), services_.serviceOrigins()));
}

// Runs on the application's background notification and acts only under a biometric lock;
// otherwise the page stays open as it was.
void WebContentViewController::appEnteredBackground() {
    if (!webView_ || !isBiometricLockActive())
        return;
    // Replacing the page with a blank one takes its content off the web view, and the pop is not
    // animated, so the screen leaves without a transition.
    net::URLRequest blank;
    blank.url = QUrl(u"about:blank"_qs);
    webView_->load(blank);
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(false);
}

void WebContentViewController::didTapButton(WebBrowsingViewDirection direction) {
    if (!webView_)
        return;
    if (direction == WebBrowsingViewDirection::back)
        webView_->goBack();
    else
        webView_->goForward();
}

webview::NavigationPolicy
WebContentViewController::decidePolicy(webview::WebView& webView,
                                       const webview::NavigationAction& action) {
    // A cancel from the page navigation is final, so a link it has dealt with is not handed to the
    // desktop as well.
    if (pageNavigation_.decidePolicy(webView, action) == webview::NavigationPolicy::Cancel)
        return webview::NavigationPolicy::Cancel;
    // The navigation is cancelled only if the desktop took the link. When openExternally() returns
    // false for a "tel" address, for example, the web view is allowed to try it.
    if (opensOutsideTheApp(action.url) && services_.openExternally(action.url))
        return webview::NavigationPolicy::Cancel;
    return webview::NavigationPolicy::Allow;
}

void WebContentViewController::didStartProvisionalNavigation(webview::WebView& webView) {
    pageNavigation_.didStartProvisionalNavigation(webView);
}

void WebContentViewController::didFinishNavigation(webview::WebView& webView) {
    pageNavigation_.didFinishNavigation(webView);
    // The history may have changed with the finished page, so back and forward are refreshed here,
    // after the page navigation has had its turn.
    webBrowsingView_->updateButtons(&webView);
}

void WebContentViewController::didFailProvisionalNavigation(webview::WebView& webView,
                                                            const webview::NavigationError& error) {
    pageNavigation_.didFailProvisionalNavigation(webView, error);
}

void WebContentViewController::didCancelNavigation(webview::WebView& webView) {
    pageNavigation_.didCancelNavigation(webView);
}

} // namespace ferrolin
