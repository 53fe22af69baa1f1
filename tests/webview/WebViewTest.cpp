// The web view layer against real loopback servers: headers go with the loaded request only,
// cookies come from the configuration and from the pages, navigations are the delegate's to
// decide, and a page whose certificate is not trusted is never shown.
#include "platform/webview/WebView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebViewNavigationDelegate.h"
#include "tests/support/UntrustedCertificate.h"
#include "tools/test-service/TestService.h"

#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using webview::NavigationAction;
using webview::NavigationPolicy;
using webview::WebView;

struct RecordingDelegate : webview::WebViewNavigationDelegate {
    NavigationPolicy decidePolicy(WebView&, const NavigationAction& action) override {
        actions.push_back(action);
        return cancelled.contains(action.url.path()) ? NavigationPolicy::Cancel
                                                     : NavigationPolicy::Allow;
    }
    void didStartProvisionalNavigation(WebView&) override { ++started; }
    void didFinishNavigation(WebView&) override { ++finished; }
    void didFailProvisionalNavigation(WebView&, const webview::NavigationError& error) override {
        failures.push_back(error);
    }
    void didCancelNavigation(WebView&) override { ++cancelledLoads; }
    int ended() const { return finished + cancelledLoads + int(failures.size()); }

    std::vector<NavigationAction> actions;
    QStringList cancelled;
    int started = 0, finished = 0, cancelledLoads = 0;
    std::vector<webview::NavigationError> failures;
};

testservice::Response htmlPage(const std::string& body) {
    testservice::Response response;
    response.contentType = "text/html";
    response.body = "<html><body>" + body + "</body></html>";
    return response;
}

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(service_.start(), 0);
        ASSERT_GT(other_.start(), 0);
    }
    std::unique_ptr<WebView> makeView(const net::WebViewConfiguration& configuration = {}) {
        auto view = std::make_unique<WebView>(configuration);
        view->setNavigationDelegate(&delegate_);
        window_.addSubview(view.get());
        view->setFrame(QRectF(0, 0, 320, 480));
        window_.show();
        return view;
    }
    bool waitForEnds(int count) {
        return foundation::RunLoop::runUntil([&] { return delegate_.ended() >= count; }, 30000);
    }
    QUrl serviceUrl(const std::string& path) const {
        return QUrl(QString::fromStdString(service_.baseUrl() + path));
    }
    QUrl otherUrl(const std::string& path) const {
        return QUrl(QString::fromStdString(other_.baseUrl() + path));
    }

    testservice::TestService service_;
    testservice::TestService other_;
    ui::Window window_;
    RecordingDelegate delegate_;
};

TEST_F(WebViewTest, HeadersGoWithTheLoadedRequestAloneAndNeverAcrossARedirect) {
    const std::string otherPage = other_.baseUrl() + "/elsewhere";
    service_.route("GET", "/article", [](const testservice::RecordedRequest&) {
        return htmlPage("<img src=\"/picture.png\"><a id=\"next\" href=\"/next\">next</a>");
    });
    service_.route("GET", "/next",
                   [](const testservice::RecordedRequest&) { return htmlPage("next"); });
    service_.route("GET", "/away", [otherPage](const testservice::RecordedRequest&) {
        testservice::Response redirect;
        redirect.status = 302;
        redirect.headers["Location"] = otherPage;
        return redirect;
    });
    other_.route("GET", "/elsewhere",
                 [](const testservice::RecordedRequest&) { return htmlPage("elsewhere"); });
    auto view = makeView();

    net::URLRequest request;
    request.url = serviceUrl("/article");
    request.setValue("Secret value", "Authorization");
    view->load(request);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(delegate_.finished, 1);
    ASSERT_EQ(service_.requestsTo("GET", "/article").size(), 1u);
    EXPECT_EQ(service_.requestsTo("GET", "/article")[0].header("Authorization"), "Secret value");
    ASSERT_TRUE(foundation::RunLoop::runUntil(
        [&] { return !service_.requestsTo("GET", "/picture.png").empty(); }, 10000));
    EXPECT_EQ(service_.requestsTo("GET", "/picture.png")[0].header("Authorization"), "");

    view->evaluateJavaScript(QStringLiteral("document.getElementById('next').click()"));
    ASSERT_TRUE(waitForEnds(2));
    ASSERT_EQ(service_.requestsTo("GET", "/next").size(), 1u);
    EXPECT_EQ(service_.requestsTo("GET", "/next")[0].header("Authorization"), "");

    request.url = serviceUrl("/away");
    view->load(request);
    ASSERT_TRUE(foundation::RunLoop::runUntil(
        [&] { return view->url() == otherUrl("/elsewhere") && !view->isLoading(); }, 30000));
    ASSERT_FALSE(other_.requestsTo("GET", "/elsewhere").empty());
    for (const auto& received : other_.requests())
        EXPECT_EQ(received.header("Authorization"), "") << received.path;
    EXPECT_EQ(service_.requestsTo("GET", "/away")[0].header("Authorization"), "Secret value");
}

TEST_F(WebViewTest, CookiesComeFromTheConfigurationAndThePagesAndStayInTheView) {
    service_.route("GET", "/login", [](const testservice::RecordedRequest&) {
        testservice::Response response = htmlPage("signed in");
        response.headers["Set-Cookie"] = "page_cookie=fresh; Path=/";
        return response;
    });
    net::WebViewConfiguration configuration;
    configuration.websiteDataStore = net::WebsiteDataStore::nonPersistent();
    net::HTTPCookie stored;
    stored.name = QStringLiteral("sso");
    stored.value = QStringLiteral("kept");
    stored.domain = QStringLiteral("127.0.0.1");
    configuration.websiteDataStore->setCookie(stored);
    auto view = makeView(configuration);

    net::URLRequest request;
    request.url = serviceUrl("/login");
    view->load(request);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(service_.requestsTo("GET", "/login")[0].header("Cookie"), "sso=kept");
    ASSERT_TRUE(foundation::RunLoop::runUntil(
        [&] {
            for (const net::HTTPCookie& cookie : view->cookies())
                if (cookie.name == QStringLiteral("page_cookie"))
                    return cookie.value == QStringLiteral("fresh");
            return false;
        },
        10000));

    // A second view has a store of its own: none of the first one's cookies.
    RecordingDelegate secondDelegate;
    WebView second;
    second.setNavigationDelegate(&secondDelegate);
    second.load(request);
    ASSERT_TRUE(foundation::RunLoop::runUntil([&] { return secondDelegate.finished == 1; }, 30000));
    EXPECT_EQ(service_.requestsTo("GET", "/login")[1].header("Cookie"), "");
}

TEST_F(WebViewTest, TheDelegateDecidesEveryNavigationAndNewWindowsStayInTheView) {
    service_.route("GET", "/links", [](const testservice::RecordedRequest&) {
        return htmlPage("<a id=\"blocked\" href=\"/blocked\">x</a>"
                        "<a id=\"popup\" href=\"/popup\" target=\"_blank\">y</a>");
    });
    service_.route("GET", "/popup",
                   [](const testservice::RecordedRequest&) { return htmlPage("popup"); });
    delegate_.cancelled << QStringLiteral("/blocked");
    auto view = makeView();
    net::URLRequest request;
    request.url = serviceUrl("/links");
    view->load(request);
    ASSERT_TRUE(waitForEnds(1));

    view->evaluateJavaScript(QStringLiteral("document.getElementById('blocked').click()"));
    ASSERT_TRUE(foundation::RunLoop::runUntil(
        [&] {
            return std::any_of(delegate_.actions.begin(), delegate_.actions.end(),
                               [](const NavigationAction& a) {
                                   return a.url.path() == QStringLiteral("/blocked");
                               });
        },
        10000));
    const auto blocked = std::find_if(
        delegate_.actions.begin(), delegate_.actions.end(),
        [](const NavigationAction& a) { return a.url.path() == QStringLiteral("/blocked"); });
    EXPECT_TRUE(blocked->isUserInitiated);
    EXPECT_TRUE(blocked->isMainFrame);

    view->evaluateJavaScript(QStringLiteral("document.getElementById('popup').click()"));
    ASSERT_TRUE(foundation::RunLoop::runUntil(
        [&] { return view->url().path() == QStringLiteral("/popup") && !view->isLoading(); },
        30000));
    EXPECT_TRUE(service_.requestsTo("GET", "/blocked").empty());
    EXPECT_EQ(delegate_.started, delegate_.ended());
}

TEST_F(WebViewTest, APageWithAnUntrustedCertificateIsNeverShown) {
    QSslServer server;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(testsupport::untrustedCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(testsupport::untrustedKey), QSsl::Rsa));
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool requestReceived = false;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&requestReceived, socket] {
            requestReceived = true;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                          "Content-Length: 6\r\n\r\nsecret");
        });
    });
    auto view = makeView();
    net::URLRequest request;
    request.url = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort()));
    request.setValue("Secret value", "Authorization");
    view->load(request);
    ASSERT_TRUE(waitForEnds(1));
    ASSERT_EQ(delegate_.failures.size(), 1u);
    EXPECT_FALSE(delegate_.failures[0].localizedDescription.isEmpty());
    EXPECT_FALSE(requestReceived);
}

} // namespace
