// Lists cut in the text before it is parsed: what is kept, and that a text broken anywhere, or
// one only the parser can judge, is never cut (that a cut text always parses as the whole one
// would, cut after parsing, is checked against BoundedAnswer in the app's tests).
#include "platform/net/JSONListCut.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace net;

TEST(JSONListCutTest, EachListKeepsItsFirstElementsAtAnyDepth) {
    struct Case {
        const char* text;
        qsizetype maximum;
        const char* kept;
    };
    const Case cases[] = {
        {R"({"a":[1,2,3],"b":{"c":[[1,2,3],[4],[5]]}})", 2, R"({"a":[1,2],"b":{"c":[[1,2],[4]]}})"},
        {"[ 1 ,\n 2 , 3 ]", 0, "[]"},
        {R"([{"x":["a","b"]},{"y":["c","d","e"]}])", 1, R"([{"x":["a"]}])"},
        {R"({"s":"[1,2,3]","l":[true,false,null,-1.5e10,"\"\\\u00e9"]})", 1,
         R"({"s":"[1,2,3]","l":[true]})"},
        {"[\"ok\", \"caf\xc3\xa9\", \"\xe2\x82\xac\"]", 1, R"(["ok"])"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const std::optional<QByteArray> cut = JSONListCut::of(testCase.text, testCase.maximum);
        ASSERT_TRUE(cut);
        EXPECT_EQ(QJsonDocument::fromJson(*cut), QJsonDocument::fromJson(testCase.kept));
    }
}

TEST(JSONListCutTest, NothingIsCutWhenNoListIsLongerOrTheTextIsForTheParserToJudge) {
    const char* const texts[] = {
        R"({"a":[1,2],"b":{"c":[[1,2]]}})", // nothing longer
        "[1,2,tru]",                        // broken where it would be cut
        "[1,2,{\"a\" 1}]",
        "[1,2,3",
        "[1,2,3]x",
        "[1,2,\"\x01\"]",     // a raw control character
        "[1,2,\"\xc3\"]",     // UTF-8 cut short
        "[1,2,\"\xc0\xaf\"]", // an overlong form
        "[1,2,01]",
        "[1,2,1e999]",            // too large for a double: the parser decides
        "[1,2,\"\\ud800\"]",      // half a surrogate pair: the parser decides
        "[1,2,\"\xef\xbf\xbe\"]", // a noncharacter: the parser decides
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(JSONListCut::of(text, 2));
    }
    // Nested deeper than the parser allows.
    EXPECT_FALSE(JSONListCut::of(QByteArray(2000, '[') + QByteArray(2000, ']'), 0));
}
