// A page of the service (terms, policies, e-mail preferences) in a web view: from an address,
// loaded signed in (the session page request), or from an HTML text. The page loads once, when
// the view loads. The app's deep links in it open in the app.
#pragma once

#include "Controllers/WebPages/AppPageNavigation.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QUrl>
#include <optional>

namespace webview {
class WebView;
}

namespace ferrolin {

class WebViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit WebViewController(const QUrl& url, AppPageNavigation navigation = AppPageNavigation());
    explicit WebViewController(const QString& htmlString,
                               AppPageNavigation navigation = AppPageNavigation());
    ~WebViewController() override;

    const std::optional<QUrl>& url() const { return url_; }
    const std::optional<QString>& htmlString() const { return htmlString_; }
    webview::WebView* webView();

    void loadView() override;
    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override { return true; }
    void loadPage();

private:
    std::optional<QUrl> url_;
    std::optional<QString> htmlString_;
    AppPageNavigation navigation_;
    QPointer<webview::WebView> webView_;
};

} // namespace ferrolin
