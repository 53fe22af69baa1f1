// The web engine's side of a web view, behind an interface: the engine is built as a plugin
// (platform/webengine) and loaded the first time a web view is made, so a start that shows no
// web page maps and initialises nothing of it. Only Qt's own types and the layer's plain
// structs cross this boundary; the plugin links none of the platform libraries.
#pragma once

#include "platform/webview/AuthenticationChallenge.h"
#include "platform/webview/NavigationAction.h"

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace webview {

/// What the engine tells the view it serves; every call comes on the main thread.
class WebPageEngineClient {
public:
    enum class LoadEnd { Succeeded, Stopped, Failed };

    virtual ~WebPageEngineClient() = default;
    /// Whether a navigation of the page or of one of its frames may go ahead.
    virtual NavigationPolicy decidePolicy(const NavigationAction& action) = 0;
    virtual void loadingStarted() = 0;
    /// `errorCode` and `errorText` are the engine's own (0 and empty when it gives none).
    virtual void loadingEnded(LoadEnd end, int errorCode, const QString& errorText) = 0;
    virtual void cookieAdded(const QNetworkCookie& cookie) = 0;
    virtual void cookieRemoved(const QNetworkCookie& cookie) = 0;
    /// The server of the page's own address asks for a user name and a password. The page
    /// waits until `answer` is called, the app's events going on meanwhile; the engine asks
    /// one challenge at a time and cancels those of other addresses and of proxies itself.
    virtual void authenticationRequired(const AuthenticationChallenge& challenge,
                                        AuthenticationAnswer answer) = 0;
};

/// One page with its own off-the-record profile, shown in a widget of the view.
class WebPageEngine {
public:
    using Header = std::pair<QByteArray, QByteArray>;

    virtual ~WebPageEngine() = default;
    virtual void setCookie(const QNetworkCookie& cookie) = 0;
    virtual void setHttpUserAgent(const QString& userAgent) = 0;
    /// Loads `url`; `headers` go with that one request and with nothing else.
    virtual void load(const QUrl& url, const QList<Header>& headers) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseURL) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    /// Back and forward go page by page, a form's result taking the place of its form's page.
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void runJavaScript(const QString& script,
                               std::function<void(const QVariant&)> completion) = 0;
    /// The page's widget covers `rect` of the view's widget.
    virtual void setGeometry(const QRect& rect) = 0;
};

/// The plugin's root object.
class WebPageEngineFactory {
public:
    /// The plugin's file name without "lib" and ".so".
    static constexpr const char* pluginName = "ferrolin_webengine";

    virtual ~WebPageEngineFactory() = default;
    /// A page shown in a child widget of `parent`, telling `client` (which outlives it).
    virtual std::unique_ptr<WebPageEngine> makePage(QWidget* parent,
                                                    WebPageEngineClient& client) = 0;
};

} // namespace webview

#define FerrolinWebPageEngineFactory_iid "ferrolin.webview.WebPageEngineFactory/2"
Q_DECLARE_INTERFACE(webview::WebPageEngineFactory, FerrolinWebPageEngineFactory_iid)
