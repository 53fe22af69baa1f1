// The comments page of a content item, from the service's web app, signed in with the session
// cookie (the session page request). The back item goes back in the page's history, then
// leaves the screen. Pages that ask for a new window load in this one.
#pragma once

#include "Controllers/WebPages/AppPageNavigation.h"
#include "platform/ui/ViewController.h"
#include "platform/webview/WebView.h"

#include <QPointer>
#include <QUrl>
#include <optional>

namespace ferrolin {

class CommentsViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit CommentsViewController(AppPageNavigation navigation = AppPageNavigation());
    ~CommentsViewController() override;

    /// The comments page; set before the view loads.
    const std::optional<QUrl>& url() const { return url_; }
    void setUrl(const QUrl& url) { url_ = url; }
    webview::WebView* webView() const { return webView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backButtonTapped();

private:
    std::optional<QUrl> url_;
    AppPageNavigation navigation_;
    QPointer<webview::WebView> webView_;
};

} // namespace ferrolin
