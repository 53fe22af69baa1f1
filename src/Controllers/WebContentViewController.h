// The in-app browser of one content item: the content screen's tool bar under a web view that
// loads the item's page, with back and forward in the navigation bar. The back button and a
// stroke to the right anywhere on the screen leave it. The screen is portrait only; the
// desktop's phone-sized window never turns, so it keeps its portrait size throughout.
//
// The web view has a private store that starts with the session's single-sign-on cookies; when
// the member leaves through the back button, the cookies of the service's own hosts in it
// become the session's, and those of other sites are dropped. The
// service's "Authorization" goes only with the first request of an internal page, and only to
// the service's own hosts (its base and its programs' web root); pages of other sites never
// see the session. Links that are the app's deep links open in the app; telephone, mail, store
// and calendar links go to the desktop. Main thread only.
#pragma once

#include "Controllers/ContentViewController.h"
#include "Controllers/WebPages/AppPageNavigation.h"
#include "Views/WebBrowsingView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/URLRequest.h"
#include "platform/net/WebViewConfiguration.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewNavigationDelegate.h"

#include <QPointer>
#include <functional>

namespace ferrolin {

class SessionCache;
class ZRStatusAlertController;

struct WebContentServices {
    SessionCache* session = nullptr;
    ZRStatusAlertController* alerts = nullptr;
    /// Opens `url` in the app when it is one of its deep links; false otherwise. None: the
    /// deep-link controller's.
    std::function<bool(const QUrl&)> openDeeplink;
    /// Hands `url` to the desktop; false when nothing there can open it.
    std::function<bool(const QUrl&)> openExternally;
    /// The service's own origins, which may receive the session.
    std::function<QList<QUrl>()> serviceOrigins;
    StorageProtocol::Store store;
};

class WebContentViewController : public ContentViewController,
                                 public WebBrowsingViewDelegate,
                                 public webview::WebViewNavigationDelegate {
    Q_OBJECT
public:
    /// What the screen reaches; every member has the app's shared instance by default.
    using Services = WebContentServices;

    WebContentViewController(std::shared_ptr<ZRFeedContentItem> item,
                             std::shared_ptr<ToolBarActionsController> toolBarActionsController,
                             Services services = {});
    ~WebContentViewController() override;

    webview::WebView* webView() const { return webView_; }
    WebBrowsingView* webBrowsingView() const { return webBrowsingView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    /// The request or text the item's page is loaded from.
    struct PageSource {
        std::optional<net::URLRequest> request;
        std::optional<QString> html;
    };
    /// The page of `item`, in the order of its sources: an embedded video, an internal page
    /// (with the session only when it lies on the service's own hosts), internal text, an
    /// external page, the background image; none when it has none.
    std::optional<PageSource> pageSource(const ZRFeedContentItem& item) const;

    /// Whether biometric unlock guards the current program.
    bool isBiometricLockActive() const;
    /// Leaves the screen (the back button, a swipe to the right), keeping the page's cookies
    /// for the session; nothing before the web view exists.
    void close();
    void saveCookies();
    void appEnteredBackground();

    void didTapButton(WebBrowsingViewDirection direction) override;

    webview::NavigationPolicy decidePolicy(webview::WebView& webView,
                                           const webview::NavigationAction& action) override;
    void didStartProvisionalNavigation(webview::WebView& webView) override;
    void didFinishNavigation(webview::WebView& webView) override;
    void didFailProvisionalNavigation(webview::WebView& webView,
                                      const webview::NavigationError& error) override;
    void didCancelNavigation(webview::WebView& webView) override;

private:
    void makeWebView(const net::WebViewConfiguration& configuration);
    void loadContent(webview::WebView& webView);

    Services services_;
    AppPageNavigation pageNavigation_;
    QPointer<webview::WebView> webView_;
    // Shown in the navigation bar while the screen is on top; the bar gives it back when
    // another screen's item shows, and the screen deletes it unless a bar still holds it.
    QPointer<WebBrowsingView> webBrowsingView_;
    foundation::NotificationCenter::ObserverToken backgroundObserver_ = 0;
};

} // namespace ferrolin
