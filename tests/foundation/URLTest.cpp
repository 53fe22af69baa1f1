/*
 * Pins down the exact text the URL helpers accept and produce. Several tests walk a table of
 * inputs and expected results. Two of the tables use a null expected text for input that must give
 * an empty optional; their loops check for that first and go on to the next row, because the later
 * checks dereference the result. The URLComponents tests instead change one object step by step,
 * so their checks depend on the order of the calls.
 */
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/URLHelpers.h"
#include "platform/foundation/UUID.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using foundation::PercentEncoding;
using foundation::URLCharacterSet;
using foundation::URLComponents;
using foundation::URLHelpers;
using foundation::URLQueryItem;

TEST(URLTest, ResolvesPathsAgainstABaseUsedAsADirectory) {
    const struct {
        const char* base;
        const char* reference;
        const char* expected; // null: no URL
    } cases[] = {
        {"http://h/api/v2", "feed", "http://h/api/v2/feed"},
        {"http://h/api/v2/", "feed", "http://h/api/v2/feed"},
        {"http://h/api/v2", "feed?page=2&size=10", "http://h/api/v2/feed?page=2&size=10"},
        {"http://h/api/", "v3/programs/", "http://h/api/v3/programs/"},
        {"http://h/api/v2", "/sessions", "http://h/sessions"},
        {"https://h:8443/api/v1", "profiles/7/contents/bookmarked",
         "https://h:8443/api/v1/profiles/7/contents/bookmarked"},
        {"http://h/api/v2", "https://other.example/x?y=1", "https://other.example/x?y=1"},
        {"http://h/api/v2", "../v1/me", "http://h/api/v1/me"},
        {"http://h/api/v2", "a%20b", "http://h/api/v2/a%20b"},
        {"http://h/api/v2", "a b", nullptr},
        {"http://h/api/v2", "bad%zz", nullptr},
        {"http://h/api/v2", "caf\xc3\xa9", nullptr},
        {"http://h/api/v2", "", nullptr},
        {"", "feed", nullptr},
        {"", "http://h/x", "http://h/x"},
    };
    for (const auto& each : cases) {
        const std::optional<QUrl> resolved = URLHelpers::resolve(
            QString::fromUtf8(each.reference), QUrl(QString::fromUtf8(each.base)));
        const std::string label = std::string(each.base) + " + " + each.reference;
        if (!each.expected) {
            EXPECT_FALSE(resolved) << label;
            continue;
        }
        ASSERT_TRUE(resolved) << label;
        // FullyEncoded keeps a%20b as it was given; the default form would show the space decoded
        // and not match.
        EXPECT_EQ(resolved->toString(QUrl::FullyEncoded).toStdString(), each.expected) << label;
    }
}

TEST(URLTest, ParsesOnlyWellFormedURLText) {
    for (const char* valid : {"http://h/p?q=1#f", "feed", "mailto:a@b.c?subject=x%20y",
                              "http://[::1]:8080/x", "/absolute/path"})
        EXPECT_TRUE(URLHelpers::url(QString::fromUtf8(valid))) << valid;
    for (const char* invalid : {"", "a b", "http://h/%", "http://h/%4", "http://h/<x>",
                                "http://h/a#b#c", "http://h:99999/", "http://h/\"q\""})
        EXPECT_FALSE(URLHelpers::url(QString::fromUtf8(invalid))) << invalid;
}

TEST(URLTest, PercentDecodingIsStrict) {
    // Only percent sequences are decoded, so a plus stays a plus and does not become a space. The
    // decoded bytes must then be valid UTF-8, as in %e2%82%ac, whose three bytes make the euro
    // sign. Empty text succeeds with an empty string, which is not the same as a failed decoding.
    const struct {
        const char* text;
        const char* expected; // null: decoding fails
    } cases[] = {
        {"Hello%20World", "Hello World"},
        {"a+b", "a+b"},
        {"%C3%A9t%C3%A9", "\xc3\xa9t\xc3\xa9"},
        {"%e2%82%ac", "\xe2\x82\xac"},
        {"plain", "plain"},
        {"", ""},
        {"100%25", "100%"},
        {"%zz", nullptr},
        {"%4", nullptr},
        {"abc%", nullptr},
        {"%G1", nullptr},
        {"%C3", nullptr},       // truncated UTF-8 sequence
        {"%FF%FE", nullptr},    // bytes that are never UTF-8
        {"%ED%A0%80", nullptr}, // an encoded surrogate
        {"%C0%AF", nullptr},    // an overlong form
    };
    for (const auto& each : cases) {
        const std::optional<QString> decoded =
            PercentEncoding::removing(QString::fromUtf8(each.text));
        if (!each.expected) {
            EXPECT_FALSE(decoded) << each.text;
            continue;
        }
        ASSERT_TRUE(decoded) << each.text;
        EXPECT_EQ(*decoded, QString::fromUtf8(each.expected)) << each.text;
    }
}

TEST(URLTest, PercentEncodingFollowsTheNamedSets) {
    // One text holds characters on which the sets differ: ? and ; stay in a query but become %3F
    // and %3B in a path, [ and ] stay only in a host, and the alphanumeric set encodes even ~. The
    // last letter is outside ASCII, so each set turns it into its UTF-8 bytes, %C3%A9.
    const QString text = QStringLiteral("a b/c?d=e&f+g#h;i:j@k[l]~\u00e9");
    const struct {
        URLCharacterSet set;
        const char* expected;
    } cases[] = {
        {URLCharacterSet::urlQueryAllowed, "a%20b/c?d=e&f+g%23h;i:j@k%5Bl%5D~%C3%A9"},
        {URLCharacterSet::urlPathAllowed, "a%20b/c%3Fd=e&f+g%23h%3Bi:j@k%5Bl%5D~%C3%A9"},
        {URLCharacterSet::urlHostAllowed, "a%20b%2Fc%3Fd=e&f+g%23h;i:j%40k[l]~%C3%A9"},
        {URLCharacterSet::alphanumerics,
         "a%20b%2Fc%3Fd%3De%26f%2Bg%23h%3Bi%3Aj%40k%5Bl%5D%7E%C3%A9"},
    };
    for (const auto& each : cases) {
        const std::optional<QString> encoded = PercentEncoding::adding(text, each.set);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(encoded->toStdString(), each.expected);
        EXPECT_EQ(PercentEncoding::removing(*encoded), text);
    }
    // The two UTF-16 units of this character are one code point, so they are encoded together as
    // four UTF-8 bytes.
    EXPECT_EQ(PercentEncoding::adding(QStringLiteral("\U0001F600"), URLCharacterSet::alphanumerics),
              QStringLiteral("%F0%9F%98%80"));
    // Half of such a pair has no UTF-8 form, so no value comes back.
    EXPECT_FALSE(PercentEncoding::adding(QString(QChar(0xD800)), URLCharacterSet::alphanumerics));
}

TEST(URLTest, QueryItemsKeepTheirOrderAndReadBackAsSet) {
    auto components = URLComponents::fromString(QStringLiteral("feed?b=2&a&c=x%20y&d=#top"));
    ASSERT_TRUE(components);
    EXPECT_EQ(components->path(), QStringLiteral("feed"));
    EXPECT_EQ(components->fragment(), QStringLiteral("top"));
    EXPECT_EQ(components->percentEncodedQuery(), QStringLiteral("b=2&a&c=x%20y&d="));
    // The item a has no equals sign and so no value, while d= has an empty one; the two must stay
    // apart for the query to be written back unchanged.
    const QList<URLQueryItem> existing{{"b", "2"}, {"a", std::nullopt}, {"c", "x y"}, {"d", ""}};
    EXPECT_EQ(components->queryItems(), existing);

    QList<URLQueryItem> items = *components->queryItems();
    items.append({QStringLiteral("location_data[location]"), QStringLiteral("feed")});
    items.append({QStringLiteral("q"), QStringLiteral("a&b=c+d \u00e9")});
    items.append({QStringLiteral("k=&"), QStringLiteral("v")});
    components->setQueryItems(items);
    // Names and values are escaped differently: the first = ends a name, so k=& becomes k%3D%26,
    // while the value a&b=c+d keeps its = and + and has its & escaped, which would otherwise start
    // a new item.
    EXPECT_EQ(components->percentEncodedQuery(),
              QStringLiteral("b=2&a&c=x%20y&d=&location_data%5Blocation%5D=feed&"
                             "q=a%26b=c+d%20%C3%A9&k%3D%26=v"));
    EXPECT_EQ(components->queryItems(), items);
    EXPECT_EQ(components->string(),
              QStringLiteral("feed?b=2&a&c=x%20y&d=&location_data%5Blocation%5D=feed&"
                             "q=a%26b=c+d%20%C3%A9&k%3D%26=v#top"));
}

TEST(URLTest, ComponentsReplaceOrRemoveTheQuery) {
    auto components = URLComponents::fromURL(QUrl(QStringLiteral("https://h:8443/web/page?old=1")));
    ASSERT_TRUE(components);
    EXPECT_EQ(components->scheme(), QStringLiteral("https"));
    EXPECT_EQ(components->host(), QStringLiteral("h"));
    EXPECT_EQ(components->port(), 8443);
    components->setQueryItems(
        QList<URLQueryItem>{{QStringLiteral("program"), QStringLiteral("12")}});
    EXPECT_EQ(components->url(), QUrl(QStringLiteral("https://h:8443/web/page?program=12")));
    // An empty list and no list differ: the first leaves a query with nothing in it, so the ?
    // stays, and nullopt takes the query away together with its ?.
    components->setQueryItems(QList<URLQueryItem>{});
    EXPECT_EQ(components->string(), QStringLiteral("https://h:8443/web/page?"));
    EXPECT_EQ(components->queryItems(), QList<URLQueryItem>{});
    components->setQueryItems(std::nullopt);
    EXPECT_EQ(components->string(), QStringLiteral("https://h:8443/web/page"));
    EXPECT_FALSE(components->queryItems());

    // A relative path after a host makes no URL.
    components->setPath(QStringLiteral("relative"));
    EXPECT_FALSE(components->url());
    EXPECT_FALSE(URLComponents::fromString(QStringLiteral("a b")));
}

TEST(URLTest, UUIDsAreNewUpperCaseAndWellFormed) {
    // The third group opens with the version digit 4 and the fourth with 8, 9, A or B, the variant
    // digits of a standard random UUID.
    const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString text = foundation::UUID().uuidString();
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100);
}
