/*
 * Shows one web page inside a navigation stack and lets the back item walk the page's history
 * before it leaves the screen. The address has to be set before viewDidLoad, which installs the
 * web view and starts the only load.
 */
#include "Controllers/WebPages/CommentsViewController.h"

#include "Controllers/WebPages/AppWebView.h"
#include "Controllers/WebPages/SessionPageRequest.h"
#include "Extensions/BoundToContext.h"
#include "Lib/SessionCache.h"
#include "Views/BackChevronBarButtonItem.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"

namespace ferrolin {

CommentsViewController::CommentsViewController(AppPageNavigation navigation)
    : navigation_(std::move(navigation)) {}

// navigation_ is destroyed with this object, so a web view that still exists must stop pointing to
// it. The QPointer is null if the web view went first.
CommentsViewController::~CommentsViewController() {
    if (webView_)
        webView_->setNavigationDelegate(nullptr);
}

void CommentsViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void CommentsViewController::viewDidLoad() {
    webView_ = AppWebView::install(view(), &navigation_);
    ui::NavigationController* navigation = navigationController();
    navigationItem().setLeftBarButtonItem(
        BackChevronBarButtonItem::make(navigation ? navigation->navigationBar() : nullptr,
                                       boundTo(this, [this] { backButtonTapped(); })));
    // Without an address the web view stays empty; the session id is read at this moment, not when
    // the address was set.
    if (url_)
        webView_->load(SessionPageRequest::make(*url_, SessionCache::sharedInstance().sessionId(),
                                                SessionPageRequest::serviceOrigins()));
}

void CommentsViewController::viewWillAppear(bool animated) {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void CommentsViewController::backButtonTapped() {
    // Page history comes first: after following two links, two taps go back through the pages and
    // the third pops the screen.
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace ferrolin
