/*
 * Exercises the text helpers on StringZR: capping, trimming, percent-encoding, link and markup
 * recognition, and the resizing of embedded frames. The tests share no state and can run in any
 * order. Each larger test walks a table of inputs and expected results and adds the input to the
 * failure message, so a broken row can be found without a debugger. Table texts are decoded from
 * UTF-8 before the call.
 */
#include "Extensions/StringZR.h"

#include <gtest/gtest.h>

using ferrolin::StringZR;

TEST(StringZRTest, CapsTextsWithThreeDots) {
    struct Case {
        const char* text;
        qsizetype length;
        const char* expected;
    };
    // A text longer than the cap keeps that many characters and gains three dots, which the cap
    // doesn't count: 3 on "abcdef" gives six characters, "abc...". A length below zero acts like
    // 0, yet an empty text never gains dots. The last row counts characters, not UTF-8 bytes.
    const std::vector<Case> cases = {
        {"abcdef", 3, "abc..."},
        {"abcdef", 6, "abcdef"},
        {"abcdef", 7, "abcdef"},
        {"abcdef", 0, "..."},
        {"abcdef", -1, "..."},
        {"", -1, ""},
        {"", 0, ""},
        {"äöü", 2, "äö..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringZR::StringCappedAtLength(QString::fromUtf8(c.text), c.length),
                  QString::fromUtf8(c.expected))
            << c.text << " at " << c.length;
    }
}

TEST(StringZRTest, TrimsEncodesAndRecognisesOneLink) {
    EXPECT_EQ(StringZR::trimWhiteSpaceNewline(u" \n\t a b \r\n"_qs), u"a b"_qs);
    // Space, slash, question mark and the UTF-8 bytes of é are escaped, while =, &, brackets and
    // the colon stay as they are.
    EXPECT_EQ(StringZR::urlEncodedCopy(u"a b/c?d=é&[x]:1"_qs), u"a%20b%2Fc%3Fd=%C3%A9&[x]:1"_qs);

    struct Case {
        const char* text;
        bool valid;
    };
    // The whole trimmed text has to be one link. A host name may omit the scheme, but a numeric
    // address needs it, along with four parts, none as large as 256.
    const std::vector<Case> cases = {
        {"https://www.example.com/path?q=1#top", true},
        {"  example.com/news \n", true},
        {"http://example.co.uk", true},
        {"www.example.com:8080/a", true},
        {"", false},
        {"   \n ", false},
        {"localhost", false},
        {"https://example.com and more words", false},
        {"see example.com", false},
        {"example.", false},
        {"1.5", false},
        {"http://127.0.0.1:8080/news/depot-opens", true},
        {"https://10.0.0.2", true},
        {"127.0.0.1:8080/a", false},
        {"http://256.0.0.1/", false},
        {"http://1.2.3/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringZR::isValidURL(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(StringZRTest, FindsMarkupButNotTextThatMerelyComparesThings) {
    struct Case {
        const char* text;
        bool markup;
    };
    // Angle brackets alone don't count: "1 < 2 and 3 > 2" holds both and is still plain text. A
    // lone closing tag is enough.
    const std::vector<Case> cases = {
        {"<html><body><h1>404 Not Found</h1></body></html>", true},
        {"<!DOCTYPE html>", true},
        {"Bad gateway </p>", true},
        {"<br/>", true},
        {"There was a problem. Please try again.", false},
        {"1 < 2 and 3 > 2", false},
        {"a <-> b", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringZR::containsMarkup(QString::fromUtf8(c.text)), c.markup) << c.text;
}

TEST(StringZRTest, FitsEmbeddedFramesWithoutRunningPastTheAttribute) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {R"(<iframe width="640" height="360" src="v"></iframe>)",
         R"(<iframe width="100%" height="50%" src="v"></iframe>)"},
        // An empty value ends at its own closing quote; the source stays intact.
        {R"(<iframe width="" height="360" src="v"></iframe>)",
         R"(<iframe width="100%" height="50%" src="v"></iframe>)"},
        {R"(<iframe src="v" height="">)", R"(<iframe src="v" height="50%">)"},
        // No closing quote, or nothing after the opening text: unchanged.
        {R"(<iframe width="640)", R"(<iframe width="640)"},
        {R"(<iframe width=")", R"(<iframe width=")"},
        {R"(<iframe src="v">)", R"(<iframe src="v">)"},
        {R"(<div width="640">)", R"(<div width="640">)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringZR::iframeSizeAdjusted(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
    // A start of -1, as a failed search gives, returns the text unchanged.
    EXPECT_EQ(StringZR::updateIframeSizeWithRange(u"a x=\"1\" b"_qs, -1, 3, u"y"_qs),
              u"a x=\"1\" b"_qs);
    // Start 2 and length 3 cover only the opening text x=" and the replacement runs on through the
    // next quote, so x="1" as a whole becomes y.
    EXPECT_EQ(StringZR::updateIframeSizeWithRange(u"a x=\"1\" b"_qs, 2, 3, u"y"_qs), u"a y b"_qs);
}
