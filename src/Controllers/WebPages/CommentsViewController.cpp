#include "Controllers/WebPages/CommentsViewController.h"

#include "Controllers/WebPages/SessionPageRequest.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"

namespace ferrolin {

CommentsViewController::CommentsViewController(AppPageNavigation navigation)
    : navigation_(std::move(navigation)) {}

CommentsViewController::~CommentsViewController() {
    if (webView_)
        webView_->setNavigationDelegate(nullptr);
}

void CommentsViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void CommentsViewController::viewDidLoad() {
    webView_ = new webview::WebView;
    webView_->setBackgroundColor(ColorPalette::feedSpacer);
    webView_->setNavigationDelegate(&navigation_);
    webView_->setCustomUserAgent(ZRUtilities::userAgentString());
    view()->addSubview(webView_);
    ui::LayoutConstraint::activate({
        webView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        webView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        webView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        webView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    QPointer<CommentsViewController> self(this);
    const ui::Image chevron = ui::Image::named(u"chevron-back"_qs);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        ImageZR::tinted(chevron, ui::Color::black()).value_or(chevron),
        ui::BarButtonItem::Style::Plain, [self] {
            if (self)
                self->backButtonTapped();
        }));
    if (url_)
        webView_->load(SessionPageRequest::make(*url_, SessionCache::sharedInstance().sessionId(),
                                                SessionPageRequest::serviceOrigins()));
}

void CommentsViewController::viewWillAppear(bool animated) {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void CommentsViewController::backButtonTapped() {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        return;
    }
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

} // namespace ferrolin
