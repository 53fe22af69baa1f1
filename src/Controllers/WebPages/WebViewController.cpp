#include "Controllers/WebPages/WebViewController.h"

#include "Controllers/WebPages/SessionPageRequest.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"

#include <cstdio>

namespace ferrolin {

WebViewController::WebViewController(const QUrl& url, AppPageNavigation navigation)
    : url_(url), navigation_(std::move(navigation)) {}

WebViewController::WebViewController(const QString& htmlString, AppPageNavigation navigation)
    : htmlString_(htmlString), navigation_(std::move(navigation)) {}

WebViewController::~WebViewController() {
    if (webView_)
        webView_->setNavigationDelegate(nullptr);
}

webview::WebView* WebViewController::webView() {
    if (!webView_) {
        webView_ = new webview::WebView;
        webView_->setBackgroundColor(ColorPalette::feedSpacer);
        webView_->setNavigationDelegate(&navigation_);
        webView_->setCustomUserAgent(ZRUtilities::userAgentString());
    }
    return webView_;
}

void WebViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void WebViewController::viewDidLoad() {
    webview::WebView* page = webView();
    view()->addSubview(page);
    ui::LayoutConstraint::activate({
        page->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        page->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        page->topAnchor().constraintEqualTo(view()->topAnchor()),
        page->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    loadPage();
}

void WebViewController::loadPage() {
    if (url_) {
        webView()->load(SessionPageRequest::make(*url_, SessionCache::sharedInstance().sessionId(),
                                                 SessionPageRequest::serviceOrigins()));
    } else if (htmlString_) {
        webView()->loadHTMLString(*htmlString_);
    } else {
        std::printf("Nothing for webview to load\n");
        std::fflush(stdout);
    }
}

} // namespace ferrolin
