/*
 * Shows a single page, given as an address or as HTML text, in a web view that fills the screen.
 * Each constructor sets one of the two sources, and viewDidLoad installs the web view before
 * loadPage reads them.
 */
#include "Controllers/WebPages/WebViewController.h"

#include "Controllers/WebPages/AppWebView.h"
#include "Controllers/WebPages/SessionPageRequest.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Console.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"

namespace ferrolin {

WebViewController::WebViewController(const QUrl& url, AppPageNavigation navigation)
    : url_(url), navigation_(std::move(navigation)) {}

WebViewController::WebViewController(const QString& htmlString, AppPageNavigation navigation)
    : htmlString_(htmlString), navigation_(std::move(navigation)) {}

// navigation_ dies with this object, so a web view that outlives it must not keep the pointer.
WebViewController::~WebViewController() {
    if (webView_)
        webView_->setNavigationDelegate(nullptr);
}

webview::WebView* WebViewController::webView() {
    view(); // the page is built with the view
    return webView_;
}

void WebViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void WebViewController::viewDidLoad() {
    webView_ = AppWebView::install(view(), &navigation_);
    loadPage();
}

void WebViewController::loadPage() {
    // A call before the view has loaded does nothing, since viewDidLoad will call this again once
    // the web view exists.
    if (!webView_)
        return;
    // The address is tried first. Only this branch goes through the session request; HTML text is
    // handed over directly.
    if (url_) {
        webView_->load(SessionPageRequest::make(*url_, SessionCache::sharedInstance().sessionId(),
                                                SessionPageRequest::serviceOrigins()));
    } else if (htmlString_) {
        webView_->loadHTMLString(*htmlString_);
    } else {
        foundation::Console::printLine(u"Nothing for webview to load"_qs);
    }
}

} // namespace ferrolin
