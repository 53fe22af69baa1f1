// A web view as the app's screens show the service's pages: the feed's spacer colour behind
// it, the app's user agent, the given navigation delegate, filling `parent`.
#pragma once

#include "platform/net/WebViewConfiguration.h"

namespace ui {
class View;
}
namespace webview {
class WebView;
class WebViewNavigationDelegate;
} // namespace webview

namespace ferrolin {

class AppWebView {
public:
    AppWebView() = delete;

    /// A new web view added to `parent` with all four edges on its edges.
    static webview::WebView* install(ui::View* parent, webview::WebViewNavigationDelegate* delegate,
                                     const net::WebViewConfiguration& configuration = {});
};

} // namespace ferrolin
