// The web view layer against real loopback servers: headers go with the loaded request only,
// cookies come from the configuration and from the pages, navigations are the delegate's to
// decide, a page whose certificate is not trusted is never shown, and a challenge of the page's
// own server waits for the delegate's answer.
#include "platform/webview/WebView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetworkError.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebViewNavigationDelegate.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/UntrustedTlsServer.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using webview::NavigationAction;
using webview::NavigationPolicy;
using webview::WebView;

// Records what the view reports so that a test can wait on the counts and then look at the
// entries. Two callbacks do more than record: decidePolicy must return a verdict, and the
// challenge must be answered or handed on, or the load would stay waiting.
struct RecordingDelegate : webview::WebViewNavigationDelegate {
    NavigationPolicy decidePolicy(WebView&, const NavigationAction& action) override {
        actions.push_back(action);
        // The match is on the path alone, so host, port and query play no part: "/blocked" is
        // refused on either server. With an empty list everything is allowed.
        return cancelled.contains(action.url.path()) ? NavigationPolicy::Cancel
                                                     : NavigationPolicy::Allow;
    }
    void didStartProvisionalNavigation(WebView&) override { ++started; }
    void didFinishNavigation(WebView&) override { ++finished; }
    void didFailProvisionalNavigation(WebView&, const webview::NavigationError& error) override {
        failures.push_back(error);
    }
    void didCancelNavigation(WebView&) override { ++cancelledLoads; }
    // The challenge is copied for later checks, while the answer is moved to the test's handler,
    // which may keep it beyond this call. Without a handler the challenge is declined at once, so
    // a test that expects none does not hang on one.
    void didReceiveAuthenticationChallenge(WebView&, const webview::AuthenticationChallenge& c,
                                           webview::AuthenticationAnswer answer) override {
        challenges.push_back(c);
        if (onChallenge)
            onChallenge(std::move(answer));
        else
            answer(std::nullopt);
    }
    // Adds up the three ways a load can end. Waiting on this sum instead of on finished lets a
    // failed or cancelled load end the wait early, and the checks after it then say what happened.
    // The cast keeps the sum signed, like the counters.
    int ended() const { return finished + cancelledLoads + int(failures.size()); }

    std::vector<NavigationAction> actions;
    QStringList cancelled;
    int started = 0, finished = 0, cancelledLoads = 0;
    std::vector<webview::NavigationError> failures;
    std::vector<webview::AuthenticationChallenge> challenges;
    // Empty by default, which declines. A handler set here must not refer to locals that are gone
    // by the time a view still reports to this delegate.
    std::function<void(webview::AuthenticationAnswer)> onChallenge;
};

// The body is put in as it stands, without escaping, so callers pass markup. The status is left at
// the response's own default.
testservice::Response htmlPage(const std::string& body) {
    testservice::Response response;
    response.contentType = "text/html";
    response.body = "<html><body>" + body + "</body></html>";
    return response;
}

// Two services run side by side, so a test has a second site to redirect to or to frame. Views are
// locals of the test body and go before these members, which keeps the delegate and the window
// alive for as long as a view points to them.
class WebViewTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on both base
    // addresses.
    void SetUp() override {
        ASSERT_GT(service_.start(), 0);
        ASSERT_GT(other_.start(), 0);
    }
    // The delegate is set before the caller can load anything, so the first navigation is recorded
    // too. The caller owns the view; the window is given a plain pointer to it.
    std::unique_ptr<WebView> makeView(const net::WebViewConfiguration& configuration = {}) {
        auto view = std::make_unique<WebView>(configuration);
        view->setNavigationDelegate(&delegate_);
        window_.addSubview(view.get());
        view->setFrame(QRectF(0, 0, 320, 480));
        window_.show();
        return view;
    }
    // A page load takes the web engine's process far longer than a request takes the app.
    static constexpr int loadTimeoutMs = 30000;
    // The count runs from the creation of the delegate, not from the last wait: after one load has
    // ended, the next one is awaited with endedLoads(2). Passing the count is enough, so an extra
    // ending does not make the wait time out.
    std::function<bool()> endedLoads(int count) const {
        return [this, count] { return delegate_.ended() >= count; };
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

// Three loads in one view: a request with a header, a link clicked on its page, and a request with
// the header that is redirected to the other service. The header may show up in the first request
// and in the one for "/away", nowhere else.
TEST_F(WebViewTest, HeadersGoWithTheLoadedRequestAloneAndNeverAcrossARedirect) {
    const std::string otherPage = other_.baseUrl() + "/elsewhere";
    service_.route("GET", "/article", [](const testservice::RecordedRequest&) {
        return htmlPage("<img src=\"/picture.png\"><a id=\"next\" href=\"/next\">next</a>");
    });
    service_.route("GET", "/next",
                   [](const testservice::RecordedRequest&) { return htmlPage("next"); });
    // The target is captured by copy, so the handler does not depend on the test's local string
    // when the service calls it.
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
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
    EXPECT_EQ(delegate_.finished, 1);
    ASSERT_EQ(service_.requestsTo("GET", "/article").size(), 1u);
    EXPECT_EQ(service_.requestsTo("GET", "/article")[0].header("Authorization"), "Secret value");
    // The picture is waited for by itself, so the check does not rely on the end of the load to
    // cover what the page embeds. It comes from the same server, which shows that sharing the
    // server is not enough to get the header.
    ASSERT_TRUE(waitFor([&] { return !service_.requestsTo("GET", "/picture.png").empty(); }));
    EXPECT_EQ(service_.requestsTo("GET", "/picture.png")[0].header("Authorization"), "");

    // A click makes the page start the navigation, not the app, so the new request has to go out
    // without the app's header.
    view->evaluateJavaScript(QStringLiteral("document.getElementById('next').click()"));
    ASSERT_TRUE(waitFor(endedLoads(2), loadTimeoutMs));
    ASSERT_EQ(service_.requestsTo("GET", "/next").size(), 1u);
    EXPECT_EQ(service_.requestsTo("GET", "/next")[0].header("Authorization"), "");

    // The request is used again with its header still set; otherwise the redirect would have
    // nothing to carry across.
    request.url = serviceUrl("/away");
    view->load(request);
    // The redirected load is stopped and loaded afresh; it ends with the other site's page.
    ASSERT_TRUE(waitFor(
        [&] { return delegate_.finished == 3 && !other_.requestsTo("GET", "/elsewhere").empty(); },
        loadTimeoutMs));
    // The finished count is 3 here: "/article", "/next" and the page at the end of the redirect.
    // The load that was stopped on the way must not add to it, or the exact comparison in the wait
    // would fail.
    EXPECT_EQ(view->url(), otherUrl("/elsewhere"));
    // Looks through whatever the other service received, not just the page, so a header leaking
    // with a secondary request is caught as well; the path in the message tells which one.
    for (const auto& received : other_.requests())
        EXPECT_EQ(received.header("Authorization"), "") << received.path;
    // Shows that the header did go to the server it was meant for, so its absence at the other
    // service is not simply a header that was never sent.
    EXPECT_EQ(service_.requestsTo("GET", "/away")[0].header("Authorization"), "Secret value");
}

// One cookie is put in the store by the app and another is set by the page's response. The first
// must reach the server, the second must be readable from the view, and neither may appear in a
// separate view.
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
    // Cookies do not tell ports apart, so the bare address matches the service on whatever port it
    // was given.
    stored.domain = QStringLiteral("127.0.0.1");
    // The cookie is in the store before the view is made from the configuration, as it has to go
    // with the very first request.
    configuration.websiteDataStore->setCookie(stored);
    auto view = makeView(configuration);

    net::URLRequest request;
    request.url = serviceUrl("/login");
    view->load(request);
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
    // The exact match also shows that nothing else was sent: page_cookie arrives with the response
    // to this request and cannot be in it.
    EXPECT_EQ(service_.requestsTo("GET", "/login")[0].header("Cookie"), "sso=kept");
    // The cookie is polled for, since the end of the load is not taken to mean that the view's
    // list is up to date. The search gives false until the name appears, then compares the value.
    ASSERT_TRUE(waitFor([&] {
        for (const net::HTTPCookie& cookie : view->cookies())
            if (cookie.name == QStringLiteral("page_cookie"))
                return cookie.value == QStringLiteral("fresh");
        return false;
    }));

    // A second view has a store of its own: none of the first one's cookies.
    RecordingDelegate secondDelegate;
    // Declared after its delegate, so it is destroyed first and never reports to a delegate that
    // is gone. A delegate of its own keeps its loads out of the counts of delegate_.
    WebView second;
    second.setNavigationDelegate(&secondDelegate);
    second.load(request);
    ASSERT_TRUE(waitFor([&] { return secondDelegate.finished == 1; }, loadTimeoutMs));
    // The first view's request is entry 0, so entry 1 is the one from the second view.
    EXPECT_EQ(service_.requestsTo("GET", "/login")[1].header("Cookie"), "");
}

// One link is refused by the delegate and the other asks for a new window. The refused page must
// not be requested at all, and the new window's page has to open in the view that is already
// there.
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
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));

    view->evaluateJavaScript(QStringLiteral("document.getElementById('blocked').click()"));
    // Waits for the recorded decision, as a refused navigation brings no page to wait for. It also
    // guarantees that the search below finds an entry, so its iterator can be used without a
    // check.
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(
            delegate_.actions.begin(), delegate_.actions.end(),
            [](const NavigationAction& a) { return a.url.path() == QStringLiteral("/blocked"); });
    }));
    const auto blocked = std::find_if(
        delegate_.actions.begin(), delegate_.actions.end(),
        [](const NavigationAction& a) { return a.url.path() == QStringLiteral("/blocked"); });
    // A click made by script on a link counts as the user's, just as a real one would.
    EXPECT_TRUE(blocked->isUserInitiated);
    EXPECT_TRUE(blocked->isMainFrame);

    view->evaluateJavaScript(QStringLiteral("document.getElementById('popup').click()"));
    // The wait looks at the view's own address and state, not at a count of endings, so it does
    // not depend on how the refused navigation was counted. It can only succeed if the
    // target="_blank" link loads in this view.
    ASSERT_TRUE(waitFor(
        [&] { return view->url().path() == QStringLiteral("/popup") && !view->isLoading(); },
        loadTimeoutMs));
    EXPECT_TRUE(service_.requestsTo("GET", "/blocked").empty());
    // Checks that starts and endings pair up over the whole test, the refused navigation included:
    // one reported as ended without a start, or the reverse, would make the two differ.
    EXPECT_EQ(delegate_.started, delegate_.ended());
}

// A page that cannot load fails with the platform's error in the platform's words, and the
// view keeps what it showed: never a page of the engine's own.
TEST_F(WebViewTest, AFailedLoadIsThePlatformsErrorAndShowsNoEnginePage) {
    // Listening without naming a port lets the system pick a free one. Once the socket is closed
    // nothing answers there, so the connection is refused quickly instead of timing out.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    auto view = makeView();
    net::URLRequest request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/story").arg(port));
    view->load(request);
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
    ASSERT_EQ(delegate_.failures.size(), 1u);
    EXPECT_EQ(delegate_.failures[0].code, net::NetworkError::cannotConnectToHost);
    EXPECT_EQ(delegate_.failures[0].localizedDescription,
              QStringLiteral("Could not connect to the server."));
    // Optional, because empty text is the expected result: a plain string could not tell an empty
    // page from a script that has not answered yet.
    std::optional<QVariant> text;
    // The script allows for a document without a body, which also counts as showing nothing.
    view->evaluateJavaScript(QStringLiteral("document.body ? document.body.innerText : ''"),
                             [&](const QVariant& shown) { text = shown; });
    ASSERT_TRUE(waitFor([&] { return text.has_value(); }, loadTimeoutMs));
    EXPECT_TRUE(text->toString().trimmed().isEmpty()) << text->toString().toStdString();
}

// A form's result takes the place of the page it was sent from: back from it leaves that
// page, and forward to that page shows the latest result.
TEST_F(WebViewTest, AFormsResultIsNoPageOfItsOwnForBackAndForward) {
    service_.route("GET", "/first",
                   [](const testservice::RecordedRequest&) { return htmlPage("first"); });
    // The form names no action, so it posts to the address of its own page, "/comments".
    service_.route("GET", "/comments", [](const testservice::RecordedRequest&) {
        return htmlPage("<form id=\"form\" method=\"post\"><input name=\"c\" value=\"hi\">"
                        "</form><a id=\"next\" href=\"/next\">next</a>");
    });
    // Status 303 makes the browser fetch the target with GET, so sending the form ends on
    // "/comments" again, with the same address as before.
    service_.route("POST", "/comments", [](const testservice::RecordedRequest&) {
        testservice::Response redirect;
        redirect.status = 303;
        redirect.headers["Location"] = "/comments";
        return redirect;
    });
    service_.route("GET", "/next",
                   [](const testservice::RecordedRequest&) { return htmlPage("next"); });
    auto view = makeView();
    // Starts a load and waits until something new has ended, the view is idle and the path is the
    // expected one. The count is taken before the start, so an ending reported during the call
    // itself is not missed. A load that lands elsewhere gives false after the timeout.
    const auto loadAndWait = [&](const std::function<void()>& start, const char* path) {
        const int ended = delegate_.ended();
        start();
        return waitFor(
            [&] {
                return delegate_.ended() > ended && !view->isLoading() &&
                       view->url().path() == QLatin1String(path);
            },
            loadTimeoutMs);
    };
    net::URLRequest request;
    request.url = serviceUrl("/first");
    ASSERT_TRUE(loadAndWait([&] { view->load(request); }, "/first"));
    request.url = serviceUrl("/comments");
    ASSERT_TRUE(loadAndWait([&] { view->load(request); }, "/comments"));
    // Sends the form twice, so entries that piled up in the history would show when going back.
    for (int sent = 1; sent <= 2; ++sent) {
        ASSERT_TRUE(loadAndWait(
            [&] {
                view->evaluateJavaScript(
                    QStringLiteral("document.getElementById('form').submit()"));
            },
            "/comments"));
        // The path is "/comments" before and after sending, so it cannot prove that the form went
        // out. The number of posts does: 1 after the first round, 2 after the second.
        ASSERT_TRUE(waitFor(
            [&] { return service_.requestsTo("POST", "/comments").size() == size_t(sent); }));
    }
    ASSERT_TRUE(loadAndWait(
        [&] {
            view->evaluateJavaScript(QStringLiteral("document.getElementById('next').click()"));
        },
        "/next"));

    // The history has to be "/first", "/comments", "/next" in spite of the two posts. Two steps
    // back therefore reach "/first"; if a result had an entry of its own, the second step would
    // stop at "/comments" again and the wait would time out.
    ASSERT_TRUE(view->canGoBack());
    ASSERT_TRUE(loadAndWait([&] { view->goBack(); }, "/comments"));
    EXPECT_TRUE(view->canGoBack());
    EXPECT_TRUE(view->canGoForward());
    ASSERT_TRUE(loadAndWait([&] { view->goBack(); }, "/first"));
    EXPECT_FALSE(view->canGoBack());
    ASSERT_TRUE(loadAndWait([&] { view->goForward(); }, "/comments"));
    ASSERT_TRUE(loadAndWait([&] { view->goForward(); }, "/next"));
    EXPECT_FALSE(view->canGoForward());
}

// The page covers the view as it is drawn, through an animated change of its size too: a
// screen that grows as a bar slides away leaves no band of the view's background.
TEST_F(WebViewTest, ThePageFollowsAnAnimatedChangeOfTheViewsSize) {
    auto view = makeView();
    // Laid out at a height of 400 first, so the animation to 480 has a real change to make;
    // makeView has already set 480.
    view->setFrame(QRectF(0, 0, 320, 400));
    window_.layoutIfNeeded();
    bool ended = false;
    ui::animate(
        0.2, [&] { view->setFrame(QRectF(0, 0, 320, 480)); }, [&](bool) { ended = true; });
    window_.layoutIfNeeded();
    ASSERT_TRUE(waitFor([&] { return ended; }));
    QWidget* page = nullptr;
    // The engine's widget is recognised by its class name, so the test needs no header of the
    // engine. Its geometry is relative to its parent.
    for (QWidget* child : view->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView"))
            page = child;
    ASSERT_TRUE(page);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 320, 480));
}

// The header gives the request something worth protecting. The load has to fail while the
// connection is being set up, before any request reaches the server.
TEST_F(WebViewTest, APageWithAnUntrustedCertificateIsNeverShown) {
    testsupport::UntrustedTlsServer server;
    ASSERT_TRUE(server.listen());
    auto view = makeView();
    net::URLRequest request;
    request.url = server.url();
    request.setValue("Secret value", "Authorization");
    view->load(request);
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
    ASSERT_EQ(delegate_.failures.size(), 1u);
    // Asks only that there is a text to show; the wording and the code are left open.
    EXPECT_FALSE(delegate_.failures[0].localizedDescription.isEmpty());
    EXPECT_FALSE(server.requestReceived());
}

TEST_F(WebViewTest, AChallengeOfThePageWaitsForTheDelegatesAnswer) {
    service_.route("GET", "/protected",
                   testsupport::basicProtectedPage("Northwind", "corp\\ann", "pw", "inside"));
    // Basic authentication sends the Base64 form of user name, colon and password. The doubled
    // backslash is C++ escaping for a single one, which must reach the server unchanged.
    const std::string signedIn = "Basic " + QByteArray("corp\\ann:pw").toBase64().toStdString();
    const auto credential = net::URLCredential::withUser(u"corp\\ann"_qs, u"pw"_qs,
                                                         net::URLCredential::Persistence::none);
    // One way of answering and its outcome. loadsThePage settles the number of requests, the
    // header of the last one and whether the protected text is shown.
    struct Case {
        const char* name;
        std::function<void(webview::AuthenticationAnswer)> answer;
        bool loadsThePage;
    };
    // The answers come later, from the event loop, as a member's would.
    const Case cases[] = {
        {"entered",
         [&](webview::AuthenticationAnswer answer) {
             // Answer and credential are copied into the timer's closure, because the handler has
             // returned by the time it fires.
             QTimer::singleShot(50, [answer, credential] { answer(credential); });
         },
         true},
        {"cancelled",
         [](webview::AuthenticationAnswer answer) {
             QTimer::singleShot(50, [answer] { answer(std::nullopt); });
         },
         false},
        {"dropped unanswered",
         [](webview::AuthenticationAnswer answer) {
             // Moves the answer into the closure and never calls it. When the timer is done the
             // closure is destroyed and the answer with it, and that must end the load just as a
             // cancel does.
             QTimer::singleShot(50, [held = std::move(answer)] { (void)held; });
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each round starts from nothing: without the fresh delegate, endedLoads(1) would already
        // hold from the round before. The delegate is assigned in place, so its address stays the
        // same, and the earlier view went at the end of its round.
        service_.clearRequests();
        delegate_ = RecordingDelegate();
        delegate_.onChallenge = test.answer;
        auto view = makeView();
        net::URLRequest request;
        request.url = serviceUrl("/protected");
        view->load(request);
        ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
        ASSERT_EQ(delegate_.challenges.size(), 1u);
        EXPECT_EQ(delegate_.challenges[0].host, u"127.0.0.1"_qs);
        EXPECT_EQ(delegate_.challenges[0].realm, u"Northwind"_qs);
        EXPECT_EQ(delegate_.challenges[0].url, request.url);
        // The challenge, then the answered request when there is one; nothing is sent again.
        const auto received = service_.requestsTo("GET", "/protected");
        ASSERT_EQ(received.size(), test.loadsThePage ? 2u : 1u);
        EXPECT_EQ(received.back().header("Authorization"), test.loadsThePage ? signedIn : "");
        // The wait is for text of some kind, so a declined challenge must leave a readable page
        // too. The comparison works both ways: "inside" has to appear when the credential was
        // given and must not appear otherwise.
        QString text;
        view->evaluateJavaScript(u"document.body.innerText"_qs,
                                 [&](const QVariant& result) { text = result.toString(); });
        ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }));
        EXPECT_EQ(text == u"inside"_qs, test.loadsThePage) << text.toStdString();
    }
}

// First a page frames a protected page of another server, whose challenge must not reach the
// delegate. Then the page's own server asks, and the view is destroyed before the answer is given.
TEST_F(WebViewTest, OnlyThePagesOwnServerMayAskAndTheViewMayGoWhileItAsks) {
    other_.route("GET", "/protected",
                 testsupport::basicProtectedPage("Elsewhere", "ann", "pw", "inside"));
    const std::string framed = other_.baseUrl() + "/protected";
    service_.route("GET", "/framing", [framed](const testservice::RecordedRequest&) {
        return htmlPage("<iframe src=\"" + framed + "\"></iframe>");
    });
    service_.route("GET", "/protected",
                   testsupport::basicProtectedPage("Northwind", "ann", "pw", "inside"));
    auto view = makeView();
    net::URLRequest request;
    request.url = serviceUrl("/framing");
    view->load(request);
    ASSERT_TRUE(waitFor(endedLoads(1), loadTimeoutMs));
    // Makes sure that the frame has really asked the other server; without this, an empty list of
    // challenges would prove nothing.
    ASSERT_TRUE(waitFor([&] { return !other_.requestsTo("GET", "/protected").empty(); }));
    // A fixed wait: the engine decides in its own process whether the frame's challenge reaches
    // the view, and tells nothing when it does not.
    foundation::RunLoop::runFor(300);
    EXPECT_TRUE(delegate_.challenges.empty());
    for (const auto& received : other_.requests())
        EXPECT_EQ(received.header("Authorization"), "");

    // The view goes while the member is asked: the page is let go once its question has
    // returned, and the answer that comes after changes nothing.
    webview::AuthenticationAnswer late;
    // The answer is kept outside the view, and the view is reset from a timer, not here: resetting
    // it at once would destroy it while its own call to the delegate is still running.
    delegate_.onChallenge = [&](webview::AuthenticationAnswer answer) {
        late = std::move(answer);
        QTimer::singleShot(50, [&] { view.reset(); });
    };
    request.url = serviceUrl("/protected");
    view->load(request);
    // The view becomes empty only through the timer set in the handler, so passing this wait also
    // means that late holds an answer that can be called.
    ASSERT_TRUE(waitFor([&] { return !view; }, loadTimeoutMs));
    late(net::URLCredential::withUser(u"ann"_qs, u"pw"_qs, net::URLCredential::Persistence::none));
    // A fixed wait: the answer goes to the engine's process, which tells nothing when it drops it.
    foundation::RunLoop::runFor(300);
    // Had the late answer been used, a request with the credential would appear here.
    for (const auto& received : service_.requestsTo("GET", "/protected"))
        EXPECT_EQ(received.header("Authorization"), "");
}

} // namespace
