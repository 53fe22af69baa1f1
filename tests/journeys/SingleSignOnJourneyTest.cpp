// A member who is signed out signs in through an organisation's single-sign-on page in the app's
// web view, as on any web page: a click into each field, the keys typed, a click on "Sign in". A
// wrong password shows the page's own error and the member stays on the page; the right one signs
// the member in with the session the page's service set, and the app goes on to that
// organisation's home. Each organisation that has such a page.
#include "tests/journeys/SignedOutJourneyTest.h"

#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Login/Views/LoginOptions/LoginOptionsBar.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/webview/WebView.h"
#include "tests/support/WaitFor.h"

#include <QVariantList>

#include <ostream>

using namespace ferrolin;
using namespace journeys;

namespace {

struct Organisation {
    const char* name;
    int row; // in the list of the organisations found by the member's address
    qint64 program;
    const char* page;
    const char* session;
    const char* onboarding;
    const char* error;
};

void PrintTo(const Organisation& organisation, std::ostream* out) {
    *out << organisation.name;
}

class SingleSignOnJourneyTest : public SignedOutJourneyTest,
                                public ::testing::WithParamInterface<Organisation> {
protected:
    /// From the signed-out start to the organisation's single-sign-on page, as the member goes:
    /// the organisation found and picked, the single-sign-on option, its button; the page once
    /// it has loaded and the spinner has gone (none when a step failed).
    SsoViewController* openSingleSignOn() {
        findAndPickOrganisation(GetParam().row);
        if (HasFatalFailure() || !waitFor([&] {
                return landing() && landing()->loginEmailView()->emailField()->isVisible();
            }))
            return nullptr;
        window()->layoutIfNeeded();
        ui::SegmentedControl* pills = landing()->loginOptionsBar()->segmentedControl();
        testsupport::tapAt(*window(), pills->convertTo(pills->segmentRect(1).center(), nullptr));
        if (!waitFor([&] { return landing()->ssoView()->isVisible(); }))
            return nullptr;
        window()->layoutIfNeeded();
        testsupport::tap(*window(), *landing()->ssoView()->ssoButton());
        SsoViewController* sso = nullptr;
        const bool shown = waitFor([&] {
            sso = shownController<SsoViewController>(root());
            return sso && !sso->navigationController()->isTransitioning();
        });
        if (!shown || !waitForForm(*sso->ssoView()->webView()))
            return nullptr;
        window()->layoutIfNeeded();
        return sso;
    }
    /// Waits until `page` shows the sign-in form, loaded, with no spinner over it.
    bool waitForForm(webview::WebView& page) {
        return waitFor([&] {
            return !page.isLoading() && !ui::ProgressHUD::isVisible() &&
                   pageValue(page, u"document.readyState == 'complete' && "
                                   "document.querySelector('form input[name=password]') != null"_qs)
                       .toBool();
        });
    }
    /// Clicks the middle of the page's element `selector` where the window draws it.
    void clickElement(webview::WebView& page, const QString& selector) {
        // Where the element is drawn, from the page's own layout; the click itself is the
        // member's, at that point of the window.
        const QVariantList middle =
            pageValue(page,
                      u"(r => [r.x + r.width / 2, r.y + r.height / 2])("
                      "document.querySelector('%1').getBoundingClientRect())"_qs.arg(selector))
                .toList();
        ASSERT_EQ(middle.size(), 2) << selector.toStdString();
        QWidget* engine = nullptr;
        for (QWidget* child : page.findChildren<QWidget*>())
            if (child->inherits("QWebEngineView"))
                engine = child;
        ASSERT_TRUE(engine);
        clickAt(engine->mapTo(window(), QPointF(middle[0].toDouble(), middle[1].toDouble())));
    }
    /// Clicks into the field `name` and types `text`, once the page's focus is in it.
    void typeInto(webview::WebView& page, const QString& name, const QString& text) {
        // A click that comes before the engine takes input is lost, as it would be for a
        // member, who clicks again.
        bool focused = false;
        for (int click = 0; click < 5 && !focused; ++click) {
            clickElement(page, u"input[name=%1]"_qs.arg(name));
            focused = testsupport::waitFor(
                [&] {
                    return pageValue(page, u"document.activeElement.name"_qs).toString() == name;
                },
                2000);
        }
        ASSERT_TRUE(focused) << name.toStdString();
        QTest::keyClicks(QApplication::focusWidget(), text);
        ASSERT_TRUE(waitFor([&] {
            return pageValue(page, u"document.querySelector('input[name=%1]').value"_qs.arg(name))
                       .toString() == text;
        })) << name.toStdString();
    }
    /// Types the address and `password` into the page's form and clicks "Sign in".
    void signInOnPage(webview::WebView& page, const QString& password) {
        typeInto(page, u"email"_qs, u"demo@northwind.example"_qs);
        typeInto(page, u"password"_qs, password);
        clickElement(page, u"button[type=submit]"_qs);
    }
    /// The page's error, "" while it shows none.
    static QString pageError(webview::WebView& page) {
        return pageValue(page, u"(e => e ? e.innerText : '')("
                               "document.querySelector('.sign-in-error'))"_qs)
            .toString();
    }
    /// Whether a request to the service so far carried the password in its address.
    static bool sentThePasswordInAnAddress() {
        for (const testservice::RecordedRequest& request : service().requests())
            if (request.query.find("password") != std::string::npos ||
                request.query.find("northwind-demo") != std::string::npos)
                return true;
        return false;
    }
};

TEST_P(SingleSignOnJourneyTest, AWrongPasswordShowsThePagesErrorAndTheRightOneSignsIn) {
    const Organisation& organisation = GetParam();
    SsoViewController* sso = openSingleSignOn();
    ASSERT_TRUE(sso);
    webview::WebView& page = *sso->ssoView()->webView();

    signInOnPage(page, u"northwind-demo-2"_qs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return !pageError(page).isEmpty(); }));
    EXPECT_EQ(pageError(page), QString::fromUtf8(organisation.error));
    ASSERT_TRUE(waitForForm(page));
    EXPECT_EQ(shownController<SsoViewController>(root()), sso) << "the member stays on the page";
    EXPECT_FALSE(shownController<TabBarController>(root()));
    EXPECT_FALSE(SessionCache::sharedInstance().sessionId());

    service().clearRequests();
    signInOnPage(page, u"northwind-demo"_qs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return shownController<TabBarController>(root()) != nullptr; }));
    const SessionCache& session = SessionCache::sharedInstance();
    EXPECT_EQ(session.sessionId(), QString::fromLatin1(organisation.session));
    EXPECT_TRUE(session.ssoSession());
    ASSERT_TRUE(session.program());
    EXPECT_EQ(session.program()->programId, organisation.program);
    // The form went in the body; the app took the session before the onboarding page loaded.
    const auto posted = service().requestsTo("POST", organisation.page);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted.front().body.find("password=northwind-demo"), std::string::npos);
    EXPECT_FALSE(sentThePasswordInAnAddress());
    EXPECT_TRUE(service().requestsTo("GET", organisation.onboarding).empty());

    // The organisation's home, fetched with the session the page set.
    FeedViewController* feed = nullptr;
    ASSERT_TRUE(waitFor([&] {
        feed = shownController<FeedViewController>(root());
        return feed && !feed->controller()->feedItems().empty();
    }));
    const auto feeds = service().requestsTo("GET", "/api/v2/feed");
    ASSERT_FALSE(feeds.empty());
    EXPECT_EQ(feeds.back().queryItems.find("program")->second,
              std::to_string(organisation.program));
    EXPECT_NE(feeds.back().header("Authorization").find(organisation.session), std::string::npos)
        << feeds.back().header("Authorization");
}

// A sign-in whose answer sets the session cookie empty gives no session: the app waits as for
// a missing cookie, the onboarding page then loads as an ordinary page, and the member stays
// signed out on the sign-on page.
TEST_P(SingleSignOnJourneyTest, AnEmptySessionCookieIsNoSession) {
    const Organisation& organisation = GetParam();
    service().route(
        "POST", organisation.page,
        [onboarding = std::string(organisation.onboarding)](const testservice::RecordedRequest&) {
            testservice::Response signedIn;
            signedIn.status = 303;
            signedIn.contentType = "text/html; charset=utf-8";
            signedIn.headers = {{"Location", onboarding},
                                {"Set-Cookie", "_zra_session_id=; Path=/; HttpOnly; SameSite=Lax"}};
            return signedIn;
        });
    SsoViewController* sso = openSingleSignOn();
    ASSERT_TRUE(sso);
    webview::WebView& page = *sso->ssoView()->webView();

    service().clearRequests();
    signInOnPage(page, u"northwind-demo"_qs);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] {
        return !service().requestsTo("GET", organisation.onboarding).empty() && !page.isLoading();
    })) << "the onboarding page loads as any page";
    EXPECT_FALSE(SessionCache::sharedInstance().sessionId());
    EXPECT_EQ(shownController<SsoViewController>(root()), sso) << "the member stays on the page";
    EXPECT_FALSE(shownController<TabBarController>(root()));
    EXPECT_TRUE(service().requestsTo("GET", "/api/v2/feed").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Organisations, SingleSignOnJourneyTest,
    ::testing::Values(
        Organisation{"Northwind", 0, 101, "/sso/northwind", "demo-member-session-101",
                     "/northwind/onboarding",
                     "That work e-mail and password do not match a Northwind account."},
        Organisation{"Harbor", 1, 202, "/harbor/sso", "demo-member-session-202",
                     "/harbor/onboarding",
                     "Harbor Marine does not know that crew e-mail and password. Check them and "
                     "try again."}),
    [](const ::testing::TestParamInfo<Organisation>& info) { return info.param.name; });

} // namespace
