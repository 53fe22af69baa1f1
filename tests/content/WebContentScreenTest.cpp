// The in-app browser of a content item in a real web view: the session goes only to the
// service's own host, pages of another site see none of it, a page whose certificate is not
// trusted is never shown, and the app's own links and desktop links leave the web view.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
#include "Controllers/WebPages/ModalWebViewController.h"
#include "Controllers/WebPages/WebViewController.h"
#include "platform/net/HTTPCookie.h"
#include "platform/ui/NavigationController.h"
#include "platform/webview/WebView.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/UntrustedTlsServer.h"

#include <algorithm>

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

testservice::Response htmlPage(const std::string& body, const std::string& setCookie = "") {
    testservice::Response response;
    response.contentType = "text/html";
    response.body = "<html><body>" + body + "</body></html>";
    // Without a cookie the header is left out altogether and not sent empty.
    if (!setCookie.empty())
        response.headers["Set-Cookie"] = setCookie;
    return response;
}

class WebContentScreenTest : public ContentActionsTest {
protected:
    void SetUp() override {
        ContentActionsTest::SetUp();
        // Port 0 asks the system for a free one. A fatal failure here keeps the test body from
        // running against a server that is not there.
        ASSERT_GT(other.start(0), 0);
        net::HTTPCookie sessionCookie;
        sessionCookie.name = u"_zra_session_id"_qs;
        sessionCookie.value = u"s-1"_qs;
        // Cookies are bound to a host and not to a port, so the two servers would share this one
        // if both were addressed as 127.0.0.1. That is why the other site goes by the name
        // localhost.
        sessionCookie.domain = u"127.0.0.1"_qs;
        SessionCache::sharedInstance().setSsoCookies(QList<net::HTTPCookie>{sessionCookie});
        // The session travels in two ways, and both are needed: this id goes into the
        // Authorization header, the cookie above into the Cookie header.
        SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    }
    void TearDown() override {
        // The shared session outlives the test, so its cookies are taken out again.
        SessionCache::sharedInstance().setSsoCookies(std::nullopt);
        ContentActionsTest::TearDown();
    }

    /// The page of another site: the same loopback server under another host name.
    std::string otherPage(const std::string& path) const {
        // The port is known only once SetUp has started the server, so pages ask for it when they
        // are served.
        return "http://localhost:" + std::to_string(other.port()) + path;
    }

    // The screen becomes the root of a navigation controller in the window, which keeps it alive
    // and laid out. The session, alerts and window are the fixture's, so a test can read them
    // after the page has acted.
    std::shared_ptr<WebContentViewController> open(std::shared_ptr<ZRFeedContentItem> item) {
        WebContentServices screenServices;
        screenServices.session = &session;
        screenServices.alerts = &alerts;
        screenServices.store = store;
        // The answer says whether the app took the link. False for other schemes lets the screen
        // go on to its remaining rules; true stops there.
        screenServices.openDeeplink = [this](const QUrl& url) {
            if (url.scheme() != u"zr"_qs)
                return false;
            deeplinks << url;
            return true;
        };
        screenServices.openExternally = [this](const QUrl& url) {
            external << url;
            return true;
        };
        const QUrl base(QString::fromStdString(service.baseUrl()));
        // The one origin counted as the service's own. The address is copied into the function,
        // which the screen may call after open() has returned.
        screenServices.serviceOrigins = [base] { return QList<QUrl>{base}; };
        auto screen = std::make_shared<WebContentViewController>(item, actions, screenServices);
        auto navigation = std::make_shared<ui::NavigationController>(screen);
        window.setRootViewController(navigation);
        return screen;
    }

    // Plays the other site; whatever it receives shows what left the service's host.
    testservice::TestService other;
    QList<QUrl> deeplinks;
    QList<QUrl> external;
};

TEST_F(WebContentScreenTest, TheSessionGoesOnlyToTheServicesOwnHost) {
    // The picture makes the engine call the other site as part of loading the page, without a
    // click; the link does so by navigation. Both ways must go without the session.
    service.route("GET", "/pages/article", [this](const testservice::RecordedRequest&) {
        return htmlPage("<img src=\"" + otherPage("/picture.png") + "\">" +
                        "<a id=\"away\" href=\"" + otherPage("/elsewhere") + "\">away</a>");
    });
    other.route("GET", "/elsewhere",
                [](const testservice::RecordedRequest&) { return htmlPage("elsewhere"); });
    auto item = storedItem(0);
    item->externalContentUrl.reset();
    item->internalContentUrl = QUrl(QString::fromStdString(service.baseUrl() + "/pages/article"));
    auto screen = open(item);
    // The web view is tested for null first. A view that has not begun also counts as not loading,
    // so the request must have arrived too.
    ASSERT_TRUE(waitFor([&] {
        return screen->webView() && !screen->webView()->isLoading() &&
               !service.requestsTo("GET", "/pages/article").empty();
    }));
    const auto article = service.requestsTo("GET", "/pages/article")[0];
    EXPECT_EQ(article.header("Authorization"), "CorvantisAuth sessionId=\"s-1\"");
    EXPECT_EQ(article.header("Cookie"), "_zra_session_id=s-1");
    // The address set above has no query: the screen adds the session's program itself.
    EXPECT_EQ(article.query, "program=101");

    // The app's own links open in the app, desktop links on the desktop; the page stays. (The
    // engine hands links of other schemes over only on a real click, so the rules are asked
    // directly here.)
    struct Row {
        QString url;
        webview::NavigationPolicy policy;
    };
    // Cancel means the link was handed on and the page stays. The two example.org addresses share
    // scheme and host and differ only in the path, so it is the .ics ending that sends the first
    // to the desktop.
    const std::vector<Row> rows{
        {u"zr://contents/7"_qs, webview::NavigationPolicy::Cancel},
        {u"mailto:someone@example.org"_qs, webview::NavigationPolicy::Cancel},
        {u"https://example.org/invite.ics"_qs, webview::NavigationPolicy::Cancel},
        {u"https://example.org/page"_qs, webview::NavigationPolicy::Allow},
        {u""_qs, webview::NavigationPolicy::Allow},
    };
    for (const Row& row : rows) {
        webview::NavigationAction action;
        action.url = QUrl(row.url);
        EXPECT_EQ(screen->decidePolicy(*screen->webView(), action), row.policy)
            << row.url.toStdString();
    }
    // Whole lists are compared, so each cancelled link went to one handler only and the allowed
    // page to neither.
    EXPECT_EQ(deeplinks, QList<QUrl>{QUrl(u"zr://contents/7"_qs)});
    EXPECT_EQ(external, (QList<QUrl>{QUrl(u"mailto:someone@example.org"_qs),
                                     QUrl(u"https://example.org/invite.ics"_qs)}));

    // Clicked inside the page, so the engine itself navigates, as it would for a member.
    screen->webView()->evaluateJavaScript(u"document.getElementById('away').click()"_qs);
    ASSERT_TRUE(waitFor([&] { return !other.requestsTo("GET", "/elsewhere").empty(); }));
    // Keeps the loop below from passing because it had nothing to check.
    ASSERT_FALSE(other.requests().empty());
    // Covers whatever arrived, the picture as well as the page, and not just the navigation.
    for (const auto& received : other.requests()) {
        SCOPED_TRACE(received.path);
        EXPECT_EQ(received.headers.count("authorization"), 0u);
        EXPECT_EQ(received.header("Cookie").find("_zra_session_id"), std::string::npos);
    }
}

TEST_F(WebContentScreenTest, AnInternalPageOfAnotherHostGetsNoSession) {
    other.route("GET", "/pages/article",
                [](const testservice::RecordedRequest&) { return htmlPage("not the service"); });
    auto item = storedItem(0);
    // The address sits in the item's internal field but names the other host. The host decides
    // about the session, not the field the address came from.
    item->internalContentUrl = QUrl(QString::fromStdString(otherPage("/pages/article")));
    auto screen = open(item);
    ASSERT_TRUE(waitFor([&] { return !other.requestsTo("GET", "/pages/article").empty(); }));
    const auto received = other.requestsTo("GET", "/pages/article")[0];
    EXPECT_EQ(received.headers.count("authorization"), 0u);
    // Stricter than the test above: no cookie of any kind may arrive.
    EXPECT_EQ(received.header("Cookie"), "");
}

TEST_F(WebContentScreenTest, APageWithAnUntrustedCertificateIsNotShown) {
    testsupport::UntrustedTlsServer server;
    ASSERT_TRUE(server.listen());
    auto item = storedItem(0);
    item->externalContentUrl = server.url();
    auto screen = open(item);
    // The toast is the sign that the screen has given the page up; there is no finished page to
    // wait for.
    ASSERT_TRUE(waitFor([&] { return alerts.floatingAnimating(); }));
    EXPECT_FALSE(alerts.floatingAlertView()->messageLabel()->text().isEmpty());
    // The connection ends at the certificate, before any HTTP request, so neither the address path
    // nor a header reaches the server.
    EXPECT_FALSE(server.requestReceived());
}

// A stroke to the right anywhere on the page leaves the screen like the back button, keeping
// the page's cookies for the session; a stroke to the left stays.
TEST_F(WebContentScreenTest, ASwipeToTheRightLeavesAndKeepsThePagesCookies) {
    service.route("GET", "/pages/visit", [](const testservice::RecordedRequest&) {
        return htmlPage("<p>Welcome</p>", "visited=yes; Path=/");
    });
    auto item = storedItem(0);
    item->externalContentUrl = QUrl(QString::fromStdString(service.baseUrl() + "/pages/visit"));
    auto screen = open(item);
    auto* navigation = screen->navigationController();
    // open() leaves the screen as the only controller, with nothing to go back to. An empty one is
    // slid beneath it so that the swipe has somewhere to lead.
    navigation->setViewControllers(
        {std::make_shared<ui::ViewController>(), navigation->viewControllers()[0]}, false);
    // Used on the web view's cookies before leaving and on the session's afterwards, so the same
    // cookie is followed across.
    const auto visited = [](const QList<net::HTTPCookie>& cookies) {
        return std::any_of(cookies.begin(), cookies.end(), [](const net::HTTPCookie& cookie) {
            return cookie.name == u"visited"_qs && cookie.value == u"yes"_qs;
        });
    };
    // The cookie is part of the condition because it may show up in the view later than the end of
    // loading.
    ASSERT_TRUE(waitFor([&] {
        return screen->webView() && !screen->webView()->isLoading() &&
               visited(screen->webView()->cookies());
    }));
    // The strokes are measured from the middle of the engine's widget, so it must have its final
    // size first.
    window.layoutIfNeeded();
    // The strokes reach the engine's own widget, as the desktop's pointer does.
    // The engine is a plugin this test does not link: its widget is found by its class name.
    const QList<QWidget*> children = screen->webView()->findChildren<QWidget*>();
    const auto found = std::find_if(children.begin(), children.end(), [](QWidget* child) {
        return child->inherits("QWebEngineView");
    });
    QWidget* engine = found != children.end() ? *found : nullptr;
    ASSERT_TRUE(engine && engine->focusProxy());
    // The engine takes its mouse input in the child it names as focus proxy, so strokes sent to
    // the outer widget would miss the page.
    QWidget& surface = *engine->focusProxy();
    const QPointF middle = QRectF(surface.rect()).center();

    // From 100 right of the middle to 100 left of it: far and quick enough to count, so only the
    // direction can keep the screen open.
    testsupport::drag(surface, middle + QPointF(100, 0), middle - QPointF(100, 0),
                      testsupport::DragEnd::Flick);
    // A screen that stays gives no signal, so queued calls are run out before the check.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(navigation->topViewController(), screen.get()) << "a stroke to the left stays";

    // The same stroke mirrored, which leaves direction as the one difference.
    testsupport::drag(surface, middle - QPointF(100, 0), middle + QPointF(100, 0),
                      testsupport::DragEnd::Flick);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() != screen.get(); }));
    ASSERT_TRUE(session.ssoCookies());
    // Leaving has copied the page's cookie into the session, though no code here called close().
    EXPECT_TRUE(visited(*session.ssoCookies()));
}

// Leaving keeps the cookies of the service's own host for the next web screens; a cookie that
// another site set while the member browsed on stays behind.
TEST_F(WebContentScreenTest, LeavingKeepsOnlyTheServicesCookies) {
    service.route("GET", "/pages/visit", [this](const testservice::RecordedRequest&) {
        return htmlPage("<a id=\"away\" href=\"" + otherPage("/elsewhere") + "\">away</a>",
                        "visited=yes; Path=/");
    });
    // Served under localhost, so this cookie belongs to the other host although both come to lie
    // in one web view.
    other.route("GET", "/elsewhere", [](const testservice::RecordedRequest&) {
        return htmlPage("elsewhere", "tracker=1; Path=/");
    });
    auto item = storedItem(0);
    item->externalContentUrl = QUrl(QString::fromStdString(service.baseUrl() + "/pages/visit"));
    auto screen = open(item);
    // Reads the web view without a null check, so the first wait below tests for the view before
    // calling it.
    const auto named = [&screen](const QString& name) {
        const QList<net::HTTPCookie> cookies = screen->webView()->cookies();
        return std::any_of(cookies.begin(), cookies.end(),
                           [&name](const net::HTTPCookie& cookie) { return cookie.name == name; });
    };
    ASSERT_TRUE(waitFor([&] {
        return screen->webView() && !screen->webView()->isLoading() && named(u"visited"_qs);
    }));
    screen->webView()->evaluateJavaScript(u"document.getElementById('away').click()"_qs);
    // Proves that the foreign cookie really was in the view when it closed; otherwise its absence
    // from the session would show nothing.
    ASSERT_TRUE(waitFor([&] { return named(u"tracker"_qs); }));
    screen->close();
    ASSERT_TRUE(session.ssoCookies());
    QStringList kept;
    for (const net::HTTPCookie& cookie : *session.ssoCookies())
        kept << cookie.name;
    // Sorted because the order in which the web view lists its cookies is not part of the rule.
    kept.sort();
    // An exact list: the session cookie survives, "visited" joins it, and "tracker" is left
    // behind.
    EXPECT_EQ(kept, (QStringList{u"_zra_session_id"_qs, u"visited"_qs}));
}

// The comments page carries the session cookie and the locale on its first request to the
// service's web root, and on nothing else.
TEST_F(WebContentScreenTest, TheCommentsPageIsSignedInOnTheServicesHostOnly) {
    QJsonObject program{{u"id"_qs, u"101"_qs},
                        {u"slug"_qs, u"northwind"_qs},
                        {u"default_content_channel_id"_qs, u"1001"_qs},
                        {u"root_url"_qs, QString::fromStdString(service.baseUrl())}};
    // Set before the controller is built. It is given no services, so the shared session is where
    // it learns of the program and its root_url, the address that marks the service's host.
    SessionCache::sharedInstance().setProgram(Program::fromJSON(program));
    service.route("GET", "/contents/501/comments", [this](const testservice::RecordedRequest&) {
        return htmlPage("<a id=\"next\" href=\"/contents/501/comments?page=2\">next</a>"
                        "<a id=\"away\" href=\"" +
                        otherPage("/elsewhere") + "\">away</a>");
    });
    auto comments = std::make_shared<CommentsViewController>();
    comments->setUrl(QUrl(QString::fromStdString(service.baseUrl() + "/contents/501/comments")));
    window.setRootViewController(std::make_shared<ui::NavigationController>(comments));
    ASSERT_TRUE(waitFor([&] {
        return comments->webView() && !comments->webView()->isLoading() &&
               !service.requestsTo("GET", "/contents/501/comments").empty();
    }));
    // The first request, as that is the one the controller prepares itself.
    const auto first = service.requestsTo("GET", "/contents/501/comments")[0];
    EXPECT_NE(first.header("Cookie").find("_zra_session_id=s-1"), std::string::npos);
    // Only its presence is checked, as the value depends on the locale of the machine.
    EXPECT_FALSE(first.header("X-ZR-Locale").empty());

    comments->webView()->evaluateJavaScript(u"document.getElementById('away').click()"_qs);
    ASSERT_TRUE(waitFor([&] { return !other.requestsTo("GET", "/elsewhere").empty(); }));
    const auto away = other.requestsTo("GET", "/elsewhere")[0];
    EXPECT_EQ(away.header("Cookie").find("_zra_session_id"), std::string::npos);
    // A header added to the first request must not follow the member to another site; cookies are
    // held back by host, a custom header is not.
    EXPECT_EQ(away.headers.count("x-zr-locale"), 0u);
    // Takes the program out of the shared session again, so that a later test does not find it.
    SessionCache::sharedInstance().setProgram(std::nullopt);
}

// A policy page shown modally from its text: the page shows it, and Done takes the modal away.
TEST_F(WebContentScreenTest, TheModalPageShowsItsTextAndDoneClosesIt) {
    auto modal = std::make_shared<ModalWebViewController>(u"<p id=\"p\">Our policy</p>"_qs);
    router->root->present(modal, false);
    webview::WebView* page = modal->page()->webView();
    // A view that has not started is not loading either, so an address is required as well.
    ASSERT_TRUE(waitFor([&] { return !page->isLoading() && !page->url().isEmpty(); }));
    QString text;
    // The result comes back through the callback and not as a return value, hence the wait on the
    // text that follows.
    page->evaluateJavaScript(u"document.getElementById('p').textContent"_qs,
                             [&](const QVariant& result) { text = result.toString(); });
    ASSERT_TRUE(waitFor([&] { return !text.isEmpty(); }));
    EXPECT_EQ(text, u"Our policy"_qs);
    EXPECT_TRUE(modal->page()->prefersStatusBarHidden());
    modal->doneTapped();
    // Taking the modal away may finish after doneTapped() returns, so this waits instead of
    // checking at once.
    EXPECT_TRUE(waitFor([&] { return router->root->presentedViewController() == nullptr; }));
}

} // namespace
