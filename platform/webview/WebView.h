// An in-app web view: a page of the web engine inside a view of the screens layer.
//
// Every view has its own off-the-record profile: its cookies, cache and site data live in
// memory with the view and go with it, so nothing of one member's browsing reaches another
// view or outlives a sign-out. The configuration's store gives the cookies it starts with.
//
// Headers of a loaded request go with that request only, to its own address: not with the
// page's later requests, not with its subresources, and not to where a redirect leads. TLS is
// judged by the engine's own rules and a certificate error always rejects the page.
//
// A server of the page's own address that asks for a user name and a password waits for the
// delegate's answer (see WebViewNavigationDelegate); what the member types goes to the engine
// for that challenge and is kept nowhere else.
//
// The engine is a plugin (WebPageEngine.h), loaded when the first view is made. Should it be
// missing, the view shows nothing and every load fails with the reason.
#pragma once

#include "platform/net/HTTPCookie.h"
#include "platform/net/URLRequest.h"
#include "platform/net/WebViewConfiguration.h"
#include "platform/ui/View.h"
#include "platform/webview/WebPageEngine.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

namespace webview {

class WebViewNavigationDelegate;

class WebView : public ui::View, private WebPageEngineClient {
    Q_OBJECT
public:
    explicit WebView(const net::WebViewConfiguration& configuration = {});
    ~WebView() override;

    /// Held weakly; the delegate outlives the view or clears itself.
    void setNavigationDelegate(WebViewNavigationDelegate* delegate) { delegate_ = delegate; }
    WebViewNavigationDelegate* navigationDelegate() const { return delegate_; }

    /// The user agent of every request of the view; empty keeps the engine's own.
    void setCustomUserAgent(const QString& userAgent);

    /// Loads `request` (a GET): its headers go with it alone (see the top of this file).
    void load(const net::URLRequest& request);
    /// Shows `html`; relative addresses in it resolve against `baseURL` (none: they load nothing).
    void loadHTMLString(const QString& html, const QUrl& baseURL = QUrl());
    void stopLoading();

    /// The address of the page shown or being loaded.
    QUrl url() const;
    bool isLoading() const { return loading_; }
    /// Back and forward go page by page: a form's result is no page of its own, it takes the
    /// place of the page the form was sent from.
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    /// Every cookie the view's store holds now.
    QList<net::HTTPCookie> cookies() const { return cookies_; }
    /// Runs `script` in the page; `completion` gets its result on the main thread.
    void evaluateJavaScript(const QString& script,
                            std::function<void(const QVariant&)> completion = {});

protected:
    void layoutSubviews() override;
    /// The page covers the view as it is drawn: an animated frame change reaches the widget
    /// step by step after its one layout pass.
    void resizeEvent(QResizeEvent* event) override;
    bool wantsNativeMouseEvents() const override { return true; }
    /// The page keeps the keys it has: its Tab goes from link to link.
    bool keepsKeyboard() const override;
    /// Called as the page gives the keys back, Tab going past its last link (or Shift+Tab
    /// before its first): the window's focus moves on from the page to its next stop.
    bool focusNextPrevChild(bool next) override;

private:
    NavigationPolicy decidePolicy(const NavigationAction& action) override;
    void loadingStarted() override;
    void loadingEnded(LoadEnd end, int errorCode, const QString& errorText) override;
    void cookieAdded(const QNetworkCookie& cookie) override;
    void cookieRemoved(const QNetworkCookie& cookie) override;
    void authenticationRequired(const AuthenticationChallenge& challenge,
                                AuthenticationAnswer answer) override;
    /// Without an engine: the load starts and fails at once with the reason.
    void failWithoutEngine();

    void holdCookie(const net::HTTPCookie& cookie);

    WebViewNavigationDelegate* delegate_ = nullptr;
    QList<net::HTTPCookie> cookies_;
    bool loading_ = false;
    /// Why there is no engine.
    QString engineError_;
    /// Last, so that the engine is made when everything it may call is ready.
    std::unique_ptr<WebPageEngine> engine_;
};

} // namespace webview
