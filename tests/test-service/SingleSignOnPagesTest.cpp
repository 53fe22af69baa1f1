// Each organisation's single-sign-on page as the service serves it: a form that posts (never a
// password in an address); the demo member's address and password set the service's session
// cookie and lead to the organisation's onboarding page, with the session that the service's
// own sign-in gives that member; any other pair shows the page's own error and sets nothing.
#include "tools/test-service/TestService.h"

#include "tests/support/WaitFor.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::waitFor;

// What is left of an exchange once its QNetworkReply is gone. A status of 0 means that no HTTP
// status arrived, as after a timeout.
struct Reply {
    int status = 0;
    QByteArray location;
    QByteArray cookie;
    QByteArray body;
};

// One row of expectations per page. `program` is text but goes unquoted into the JSON of the API
// sign-in, so it must read as a number.
struct Organisation {
    const char* page;
    const char* program;
    const char* session;
    const char* onboarding;
    const char* error;
};

// Both pages accept the same demo pair. They differ in the session they give, the onboarding page
// they lead to and the wording of their error.
const Organisation organisations[] = {
    {"/sso/northwind", "101", "demo-member-session-101", "/northwind/onboarding",
     "That work e-mail and password do not match a Northwind account."},
    {"/harbor/sso", "202", "demo-member-session-202", "/harbor/onboarding",
     "Harbor Marine does not know that crew e-mail and password. Check them and try again."},
};

class SingleSignOnPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test sends requests to
        // a service that did not start.
        ASSERT_GT(service.start(), 0);
        // Every answer as it comes: a redirect is looked at, not followed.
        network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkRequest request(const std::string& path) const {
        QNetworkRequest made(QUrl(QString::fromStdString(service.baseUrl() + path)));
        // The manager must not keep Set-Cookie in its jar, or a session won from one page would go
        // out with later requests and blur what those prove. Tests read the cookie from the raw
        // header instead.
        made.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        return made;
    }
    // Takes ownership of `sent` and runs the event loop until it finishes. A timeout is recorded
    // but does not return early, so the caller then compares an empty result with status 0.
    Reply received(QNetworkReply* sent) {
        std::unique_ptr<QNetworkReply> reply(sent);
        EXPECT_TRUE(waitFor([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->rawHeader("Location"), reply->rawHeader("Set-Cookie"), reply->readAll()};
    }
    Reply get(const std::string& path) { return received(network.get(request(path))); }
    /// Posts the page's form as a browser does.
    Reply post(const std::string& path, const QByteArray& body,
               const QByteArray& contentType = "application/x-www-form-urlencoded") {
        QNetworkRequest form = request(path);
        form.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return received(network.post(form, body));
    }
    static QByteArray formOf(const QString& email, const QString& password) {
        return "email=" + QUrl::toPercentEncoding(email) +
               "&password=" + QUrl::toPercentEncoding(password);
    }

    // Declared before the network manager and so destroyed after it: the client side is gone
    // before the service is.
    testservice::TestService service;
    QNetworkAccessManager network;
};

TEST_F(SingleSignOnPagesTest, TheDemoMembersPairSignsInWithTheServicesOwnSession) {
    for (const Organisation& organisation : organisations) {
        SCOPED_TRACE(organisation.page);
        const Reply page = get(organisation.page);
        ASSERT_EQ(page.status, 200);
        EXPECT_TRUE(page.body.contains(R"(<form method="post">)")) << page.body.data();
        // The error's class must be missing before any attempt, otherwise finding it after a
        // refused one would prove nothing.
        EXPECT_FALSE(page.body.contains("sign-in-error"));
        EXPECT_FALSE(page.body.contains("{{"));
        // The pair in an address, as the page used to send it, signs nobody in.
        const Reply inAddress =
            get(organisation.page +
                ("?" + formOf(u"demo@northwind.example"_qs, u"northwind-demo"_qs).toStdString()));
        // A pair in the query is answered with 200 and no cookie, not with the 303 that a real
        // sign-in gives.
        EXPECT_EQ(inAddress.status, 200);
        EXPECT_TRUE(inAddress.cookie.isEmpty());

        // An address is the same in any case.
        const Reply signedIn =
            post(organisation.page, formOf(u"Demo@Northwind.example"_qs, u"northwind-demo"_qs));
        // 303 makes a browser fetch the next page with GET, so the password is not posted again to
        // the onboarding page.
        EXPECT_EQ(signedIn.status, 303);
        EXPECT_EQ(signedIn.location.toStdString(), service.baseUrl() + organisation.onboarding);
        // The whole header is compared, so an added, missing or reordered attribute fails here
        // too.
        EXPECT_EQ(signedIn.cookie.toStdString(),
                  "_zra_session_id=" + std::string(organisation.session) +
                      "; Path=/; HttpOnly; SameSite=Lax");
        // Redirects are not followed, so the target is asked for separately. The request carries
        // no cookie, which means this checks that the page exists and not that the session opens
        // it.
        EXPECT_EQ(get(organisation.onboarding).status, 200);

        // The session is the one that the service's sign-in gives the same member.
        const QByteArray signInBody =
            R"({"program":)" + QByteArray(organisation.program) +
            R"(,"email":"demo@northwind.example","password":"northwind-demo"})";
        const Reply apiSignIn =
            post("/api/authentications/sign_in", signInBody, "application/json");
        ASSERT_EQ(apiSignIn.status, 200);
        // The cookie above was compared with the same constant, which ties the form's session to
        // the API's.
        EXPECT_EQ(QJsonDocument::fromJson(apiSignIn.body)["data"]["session_id"].toString(),
                  QString::fromLatin1(organisation.session));
    }
}

TEST_F(SingleSignOnPagesTest, AnyOtherPairShowsThePagesOwnErrorAndSetsNothing) {
    // Each body misses the right pair in one way. In "the password twice" the wrong value comes
    // first and the right one second, so a service that took the last value would wrongly sign in.
    // An empty contentType stands for the form type that post() uses by default.
    const struct {
        const char* name;
        QByteArray body;
        QByteArray contentType;
    } refused[] = {
        {"wrong password", formOf(u"demo@northwind.example"_qs, u"harbor-demo"_qs), {}},
        {"the password and more", formOf(u"demo@northwind.example"_qs, u"northwind-demo1"_qs), {}},
        {"the password's beginning", formOf(u"demo@northwind.example"_qs, u"northwind"_qs), {}},
        {"empty password", formOf(u"demo@northwind.example"_qs, QString()), {}},
        {"another member", formOf(u"locked@northwind.example"_qs, u"northwind-demo"_qs), {}},
        {"no password", "email=demo%40northwind.example", {}},
        {"no address", "password=northwind-demo", {}},
        {"the password twice",
         formOf(u"demo@northwind.example"_qs, u"wrong"_qs) + "&password=northwind-demo",
         {}},
        {"nothing", "", {}},
        {"JSON", R"({"email":"demo@northwind.example","password":"northwind-demo"})",
         "application/json"},
    };
    for (const Organisation& organisation : organisations) {
        for (const auto& attempt : refused) {
            SCOPED_TRACE(std::string(organisation.page) + ": " + attempt.name);
            // An empty type must not be passed on, as it would replace post()'s default and the
            // body would no longer be declared as a form.
            const Reply reply = attempt.contentType.isEmpty()
                                    ? post(organisation.page, attempt.body)
                                    : post(organisation.page, attempt.body, attempt.contentType);
            // A refusal is the page itself shown again with 200, which is why the cookie, the
            // location and the error text have to tell it from a success.
            EXPECT_EQ(reply.status, 200);
            EXPECT_TRUE(reply.cookie.isEmpty()) << reply.cookie.data();
            EXPECT_TRUE(reply.location.isEmpty());
            // Counting the full paragraph catches a missing error, a doubled one and the wording
            // of the other organisation.
            EXPECT_EQ(reply.body.count(R"(<p class="sign-in-error" role="alert">)" +
                                       QByteArray(organisation.error) + "</p>"),
                      1)
                << reply.body.data();
            EXPECT_TRUE(reply.body.contains(R"(<form method="post">)"));
        }
    }
}

// The page reads a form's media type in any case, and so does the service's limit of a form's
// length: a long form in capitals is refused unread, as it is in lower case, and signs nobody
// in; a short one in capitals signs the member in.
TEST_F(SingleSignOnPagesTest, AFormsMediaTypeInAnyCaseKeepsTheFormsLengthLimit) {
    const QByteArray pair = formOf(u"demo@northwind.example"_qs, u"northwind-demo"_qs);
    // The valid pair stays whole at the front: 54 bytes, then 5 for "&pad=" and 16384 of filler,
    // 16443 in all. Only the length can therefore be the reason for a refusal.
    const QByteArray padded = pair + "&pad=" + QByteArray(16 * 1024, 'x');
    for (const QByteArray& contentType :
         {QByteArray("application/x-www-form-urlencoded"),
          QByteArray("APPLICATION/X-WWW-FORM-URLENCODED"),
          QByteArray("Application/X-WWW-Form-UrlEncoded; charset=UTF-8")}) {
        SCOPED_TRACE(contentType.toStdString());
        const Reply tooLong = post("/sso/northwind", padded, contentType);
        EXPECT_EQ(tooLong.status, 413);
        EXPECT_TRUE(tooLong.cookie.isEmpty());
        // The same pair without the padding signs in under the same media type, so the 413 above
        // did not come from the type's spelling.
        const Reply signedIn = post("/sso/northwind", pair, contentType);
        EXPECT_EQ(signedIn.status, 303);
        EXPECT_FALSE(signedIn.cookie.isEmpty());
    }
}

TEST(SingleSignOnPagesDataTest, RejectsBrokenPages) {
    // A sound entry that fits the files written below: /sso is site/sso.html, and
    // /welcome/onboarding is site/welcome/onboarding.html.
    const QByteArray good =
        R"({"page":"/sso","email":"a@b.example","password":"pw","session_id":"s-1",)"
        R"("onboarding":"/welcome/onboarding","error":"No."})";
    // Replaces one member of the sound entry, so every case built with it has a single fault.
    const auto with = [&good](const char* member, const char* value) {
        QJsonObject page = QJsonDocument::fromJson(good).object();
        page.insert(QString::fromLatin1(member), QJsonValue(QString::fromLatin1(value)));
        return "{\"pages\":[" + QJsonDocument(page).toJson(QJsonDocument::Compact) + "]}";
    };
    // Some faults need the files to be seen: /plain exists but has no {{sign_in_error}}, and as an
    // onboarding page it exists under the wrong name. The session id with "; " would turn the rest
    // of its text into a cookie attribute.
    const struct {
        const char* name;
        QByteArray pages;
    } cases[] = {
        {"not JSON", "{"},
        {"no pages array", R"({"pages":{}})"},
        {"a page the site does not have", with("page", "/nowhere")},
        {"a page without its error's place", with("page", "/plain")},
        {"no password", with("password", "")},
        {"no address", with("email", "")},
        {"no error", with("error", "")},
        {"a session id that would end the cookie", with("session_id", "s-1; Domain=example")},
        {"an onboarding page the site does not have", with("onboarding", "/gone/onboarding")},
        {"an onboarding page of another name", with("onboarding", "/plain")},
    };
    // ASSERT_TRUE returns from this lambda only. The failure is recorded, but the test itself goes
    // on.
    const auto write = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        QTemporaryDir data;
        ASSERT_TRUE(QDir(data.path()).mkpath(u"site/welcome"_qs));
        write(data.filePath(u"routes.json"_qs), R"({"routes":[]})");
        write(data.filePath(u"page-frame.html"_qs), "<html>{{content}}</html>");
        write(data.filePath(u"site/sso.html"_qs), "<form method=\"post\">{{sign_in_error}}</form>");
        write(data.filePath(u"site/plain.html"_qs), "<p>A page</p>");
        write(data.filePath(u"site/welcome/onboarding.html"_qs), "<p>Welcome</p>");
        write(data.filePath(u"single-sign-on.json"_qs), "{\"pages\":[" + good + "]}");
        {
            // Starting once with the sound entry shows that the rest of the folder is in order, so
            // the later -1 can only come from single-sign-on.json. The block ends this service
            // before that file is replaced.
            testservice::TestService sound(data.path().toStdString());
            ASSERT_GT(sound.start(), 0) << "the sound data starts";
        }
        // WriteOnly truncates, so nothing of the sound entry remains behind a shorter broken one.
        write(data.filePath(u"single-sign-on.json"_qs), broken.pages);
        testservice::TestService service(data.path().toStdString());
        EXPECT_EQ(service.start(), -1);
    }
}

} // namespace
