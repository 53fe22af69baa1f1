/*
 * Checks how addresses are read and rewritten: query values and GIF detection on URLZR, the
 * lenient decoding of UnvalidatedURL, and NativeApp's translation of web links into addresses for
 * installed apps. The tests are independent and keep no state. A missing result is expressed as an
 * empty optional throughout, and the expectations compare the optional itself, so "no value" and
 * "empty value" can't be confused.
 */
#include "Extensions/URLZR.h"
#include "Extensions/NativeApp.h"
#include "Extensions/UnvalidatedURL.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ferrolin;

TEST(URLZRTest, QueryValuesAndGifs) {
    struct Case {
        const char* url;
        const char* key;
        std::optional<QString> value;
    };
    // Only the first piece between & signs that contains the key anywhere is considered, so "id"
    // finds program_id=7 when that comes first. That piece must give one name and one non-empty
    // value: a=1=2 and a= both yield nothing. The value keeps its percent-encoding.
    const std::vector<Case> cases = {
        {"https://x.test/a?id=5&program_id=7", "id", u"5"_qs},
        {"https://x.test/a?id=5&program_id=7", "program_id", u"7"_qs},
        {"https://x.test/a?program_id=7&id=5", "id", u"7"_qs}, // the first piece containing it
        {"https://x.test/a?a=1=2", "a", std::nullopt},
        {"https://x.test/a?a=", "a", std::nullopt},
        {"https://x.test/a?a=1=2&a=3", "a", std::nullopt}, // later pieces are not looked at
        {"https://x.test/a?name=a%20b", "name", u"a%20b"_qs},
        {"https://x.test/a", "a", std::nullopt},
        {"https://x.test/a?b=1", "c", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            URLZR::queryParamValueForKey(QUrl(QString::fromUtf8(c.url)), QString::fromUtf8(c.key)),
            c.value)
            << c.url << " " << c.key;
    }
    // What counts is the last extension of the path, in either case. The query is ignored, and
    // .gifv, a folder named gif or .gif.png don't match.
    EXPECT_TRUE(URLZR::isGif(QUrl(u"https://x.test/a/b.GIF"_qs)));
    EXPECT_TRUE(URLZR::isGif(QUrl(u"https://x.test/b.gif?size=2"_qs)));
    EXPECT_FALSE(URLZR::isGif(QUrl(u"https://x.test/b.gifv"_qs)));
    EXPECT_FALSE(URLZR::isGif(QUrl(u"https://x.test/gif"_qs)));
    EXPECT_TRUE(URLZR::isGif(QUrl(u"https://x.test/a.GiF?size=2"_qs)));
    EXPECT_FALSE(URLZR::isGif(QUrl(u"https://x.test/gif/a.png"_qs)));
    EXPECT_FALSE(URLZR::isGif(QUrl(u"https://x.test/a.gif.png"_qs)));
}

TEST(UnvalidatedURLTest, DecodesAnyStringAndOnlyStrings) {
    auto decoded = [](const QJsonValue& value) { return UnvalidatedURL::decode(value); };
    // Decoding and parsing fail separately. A string that is no usable address still decodes, so
    // the outer optional can be dereferenced, and only url() is empty.
    EXPECT_EQ(decoded(u"https://x.test/a b"_qs)->url(), std::nullopt);
    EXPECT_EQ(decoded(u""_qs)->url(), std::nullopt);
    EXPECT_EQ(decoded(u"https://x.test/a?b=1"_qs)->url(), QUrl(u"https://x.test/a?b=1"_qs));
    // A relative address is accepted, so callers can't count on a host being there.
    const std::optional<QUrl> relative = decoded(u"images/a.png"_qs)->url();
    ASSERT_TRUE(relative.has_value());
    EXPECT_TRUE(relative->isRelative());
    EXPECT_TRUE(relative->host().isEmpty());
    EXPECT_EQ(relative->path(), u"images/a.png"_qs);

    // Here decoding itself fails, null included, unlike the bad strings above.
    for (const QJsonValue& notAString : {QJsonValue(5), QJsonValue(QJsonObject()),
                                         QJsonValue(QJsonArray()), QJsonValue(), QJsonValue(true)})
        EXPECT_FALSE(decoded(notAString).has_value());
}

TEST(NativeAppTest, PinsAndPostsBecomeNativeAddresses) {
    struct Case {
        const char* url;
        const char* native; // empty: none
    };
    // Post codes are read as base-64 numbers with A as 0, B as 1, - as 62 and _ as 63, so BA is 1
    // * 64 + 0 = 64. A code worth 0 gives no address. P is 15, and with ten _ after it the value
    // is 2^64 - 1, the largest that fits; Q is 16 and overflows. The pin rows need https, the www
    // host and a closing slash with nothing after it.
    const std::vector<Case> cases = {
        {"https://www.pinterest.com/pin/123456/", "pinterest://pin/123456"},
        {"https://www.pinterest.com/pin/123456", ""},
        {"http://www.pinterest.com/pin/123456/", ""},
        {"https://pinterest.com/pin/123456/", ""},
        {"https://www.pinterest.com/pin/123456/?utm=1", ""},
        {"https://www.instagram.com/p/BA/", "instagram://media?id=64"},
        {"https://instagram.com/p/BA/", "instagram://media?id=64"},
        {"https://wwwxinstagram.com/p/BA/", "instagram://media?id=64"},
        {"https://www.instagram.com/p/_/?taken-by=someone", "instagram://media?id=63"},
        {"https://www.instagram.com/p/-/", "instagram://media?id=62"},
        {"https://www.instagram.com/p/AAA/", ""},
        {"https://www.instagram.com/p/BA", ""},
        // Eleven characters are 66 bits: the top ones fit only while they are zero.
        {"https://www.instagram.com/p/P__________/", "instagram://media?id=18446744073709551615"},
        {"https://www.instagram.com/p/Q__________/", ""},
        {"https://www.instagram.com/p/BAAAAAAAAAAAAAAAAAAAAA/", ""},
        {"https://www.example.com/p/BA/", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> native =
            NativeApp::URLForNativeApp(QUrl(QString::fromUtf8(c.url)));
        // Tests the first character: an empty expected string stands for no native address.
        if (*c.native)
            EXPECT_EQ(native, QUrl(QString::fromUtf8(c.native))) << c.url;
        else
            EXPECT_EQ(native, std::nullopt) << c.url;
    }
    EXPECT_EQ(NativeApp::URLForNativeApp(std::nullopt), std::nullopt);
    // The result is the first capture group, 42, not the whole match -42-.
    EXPECT_EQ(NativeApp::firstMatchInString(u"xx-42-yy"_qs, QRegularExpression(u"-(\\d+)-"_qs)),
              u"42"_qs);
    EXPECT_EQ(NativeApp::firstMatchInString(u"none"_qs, QRegularExpression(u"-(\\d+)-"_qs)),
              std::nullopt);
}
