/*
 * Checks how one error type is filled from three sources: a response body, a body with its status
 * and request path, and a network error. Titles are percent-decoded and give way to a localized
 * default when that fails, and -1 stands for a code or status that is not known. Whether an error
 * is fatal is an optional answer, given here only when both status and path were supplied. The
 * predefined errors are checked last, for their titles and for the shared instance behind one of
 * them.
 */
#include "Models/ZRAPIError.h"
#include "Extensions/Localizable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Malformed text would give an empty object, and the error would then show the default title
// instead of failing the parse.
QJsonObject body(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(ZRAPIErrorTest, ReadsTheFirstErrorOfTheBody) {
    const QString fallback = Localizable::apiErrorDefaultMessage();
    struct Case {
        const char* json;
        QString title;
        int code;
        bool hasDetails;
    };
    // The first element of the list alone counts. A code must be a whole number that fits an int:
    // 3000000000 is above 2147483647 and gives -1, while -2147483648 is the lowest int and is
    // kept. Details need a list made up of objects, so plain text or a stray 2 drops them without
    // losing the title.
    const std::vector<Case> cases = {
        {R"({"errors":[{"title":"Bad%20thing","code":12,"detail":[{"a":1}]},{"title":"x"}]})",
         u"Bad thing"_qs, 12, true},
        {R"({"errors":[]})", fallback, -1, false},
        {R"({"errors":{"title":"object, not array"}})", fallback, -1, false},
        {R"({"message":"no errors member"})", fallback, -1, false},
        {R"({"errors":[{"title":"100%sure","code":3}]})", fallback, 3, false}, // bad escape
        {R"({"errors":[{"title":"%FF"}]})", fallback, -1, false},              // not UTF-8
        {R"({"errors":[{"title":7,"code":"12"}]})", fallback, -1, false},      // code as text
        {R"({"errors":[{"title":"t","detail":"plain text"}]})", u"t"_qs, -1, false},
        // Codes an int cannot hold are no codes.
        {R"({"errors":[{"code":3000000000}]})", fallback, -1, false},
        {R"({"errors":[{"code":-3000000000}]})", fallback, -1, false},
        {R"({"errors":[{"code":1e300}]})", fallback, -1, false},
        {R"({"errors":[{"code":-2147483648}]})", fallback, -2147483648, false},
        {R"({"errors":[{"code":2.5}]})", fallback, -1, false},
        {R"({"errors":[{"title":"t","detail":[{"a":1},2]}]})", u"t"_qs, -1, false},
    };
    for (const Case& c : cases) {
        const ZRAPIError error(body(c.json));
        EXPECT_EQ(error.title(), c.title) << c.json;
        EXPECT_EQ(error.code(), c.code) << c.json;
        EXPECT_EQ(error.details().has_value(), c.hasDetails) << c.json;
        // With a body alone there is no status to judge, so fatality stays unset, which is not the
        // same as false.
        EXPECT_EQ(error.status(), -1) << c.json;
        EXPECT_FALSE(error.isFatal().has_value()) << c.json;
    }
    // Reuses the first row, which must therefore remain the one with details.
    const ZRAPIError withDetails(body(cases.front().json));
    ASSERT_EQ(withDetails.details()->size(), 1u);
    EXPECT_EQ(withDetails.details()->front().value(u"a"_qs).toInt(), 1);
}

TEST(ZRAPIErrorTest, FatalityFollowsStatusAndPath) {
    struct Case {
        int status;
        const char* path;
        bool fatal;
    };
    // A 401 is fatal unless the path contains a sign-in fragment such as "sessions". A 403 follows
    // the same exception and also spares "profiles/12", where a 401 is fatal. The 404 and 500 rows
    // are not fatal.
    const std::vector<Case> cases = {
        {401, "feeds/home", true},
        {401, "sessions", false},
        {401, "users/authentications/sso", false},
        {401, "profiles/12", true},
        {403, "profiles/12", false},
        {403, "feeds/home", true},
        {403, "sessions", false},
        {401, "mysessionsx/list", false}, // a plain substring test
        {401, "Sessions", true},          // that is case-sensitive
        {404, "feeds/home", false},
        {500, "feeds/home", false},
    };
    const QJsonObject json = body(R"({"errors":[{"title":"Expired"}]})");
    for (const Case& c : cases) {
        const ZRAPIError error(json, c.status, QString::fromUtf8(c.path));
        // Compares against a filled optional, so an unset answer fails even in the rows that
        // expect false.
        EXPECT_EQ(error.isFatal(), std::optional<bool>(c.fatal)) << c.status << " " << c.path;
        EXPECT_EQ(error.status(), c.status);
        EXPECT_EQ(error.title(), u"Expired"_qs);
        EXPECT_EQ(error.unauthorized(), c.status == 401);
        EXPECT_EQ(error.forbidden(), c.status == 403);
        EXPECT_EQ(error.notFound(), c.status == 404);
    }
}

TEST(ZRAPIErrorTest, NetworkErrorsAreNeverFatalAndCancelledLooksAtTheCode) {
    net::NetworkError cancelled = net::NetworkError::withCode(net::NetworkError::cancelled);
    // Sets a status that would be fatal on an ordinary path, to show that it is not taken over:
    // status stays -1 and fatality stays unset.
    cancelled.statusCode = 401;
    const ZRAPIError error(cancelled);
    EXPECT_TRUE(error.cancelled());
    EXPECT_EQ(error.code(), -999);
    EXPECT_EQ(error.status(), -1);
    EXPECT_FALSE(error.isFatal().has_value());
    EXPECT_EQ(error.title(), cancelled.description);
    ASSERT_TRUE(error.networkError().has_value());
    EXPECT_EQ(error.networkError()->code, -999);

    net::NetworkError undecodable =
        net::NetworkError::withCode(net::NetworkError::badServerResponse);
    // The lone percent sign is no valid escape, so the description cannot be decoded and the
    // default title takes its place.
    undecodable.description = u"100% broken"_qs;
    EXPECT_EQ(ZRAPIError(undecodable).title(), Localizable::apiErrorDefaultMessage());
    EXPECT_FALSE(ZRAPIError(u"t"_qs).cancelled());
}

TEST(ZRAPIErrorTest, SharedErrors) {
    // Equal addresses show that the accessor hands out one shared object and not a new one per
    // call.
    EXPECT_EQ(&ZRAPIError::incorrectRequestError(), &ZRAPIError::incorrectRequestError());
    EXPECT_EQ(ZRAPIError::incorrectRequestError().title(), u"Unexpected API Request Parameters"_qs);
    EXPECT_EQ(ZRAPIError::incorrectResponseError().title(), u"Unexpected API Response Type"_qs);
    EXPECT_EQ(ZRAPIError::noProgramsFoundError().title(), u"No programs found"_qs);
    const ZRAPIError unknown = ZRAPIError::unknownError();
    EXPECT_EQ(unknown.title(), u"Unknown error"_qs);
    EXPECT_EQ(unknown.status(), -1);
    EXPECT_EQ(unknown.code(), -1);
    EXPECT_FALSE(unknown.isFatal().has_value());
    EXPECT_EQ(ZRAPIError().title(), Localizable::apiErrorDefaultMessage());
    // The message is UTF-8 text, so the umlaut must come through as the same bytes as in the
    // literal.
    EXPECT_STREQ(ZRAPIError(u"Über"_qs).what(), "Über");
}
