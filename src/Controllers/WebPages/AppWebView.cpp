/*
 * Builds a web view inside a parent view and returns it with nothing loaded yet.
 */
#include "Controllers/WebPages/AppWebView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ZRUtilities.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/webview/WebView.h"

namespace ferrolin {

webview::WebView* AppWebView::install(ui::View* parent,
                                      webview::WebViewNavigationDelegate* delegate,
                                      const net::WebViewConfiguration& configuration) {
    auto* webView = new webview::WebView(configuration);
    webView->setBackgroundColor(ColorPalette::feedSpacer);
    // The screens that pass their own navigation_ member here reset the delegate to null in their
    // destructors, so the web view is not left with a dangling pointer.
    webView->setNavigationDelegate(delegate);
    webView->setCustomUserAgent(ZRUtilities::userAgentString());
    parent->addSubview(webView);
    // The constraints refer to the parent's anchors, so the web view is added to it first.
    ui::LayoutConstraint::activate({
        webView->leftAnchor().constraintEqualTo(parent->leftAnchor()),
        webView->rightAnchor().constraintEqualTo(parent->rightAnchor()),
        webView->topAnchor().constraintEqualTo(parent->topAnchor()),
        webView->bottomAnchor().constraintEqualTo(parent->bottomAnchor()),
    });
    return webView;
}

} // namespace ferrolin
