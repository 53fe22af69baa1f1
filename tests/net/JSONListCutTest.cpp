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
        ListBounds bounds;
        const char* kept;
        qsizetype leftOut;
    };
    const Case cases[] = {
        {R"({"a":[1,2,3],"b":{"c":[[1,2,3],[4],[5]]}})", ListBounds::everyList(2),
         R"({"a":[1,2],"b":{"c":[[1,2],[4]]}})", 3},
        {"[ 1 ,\n 2 , 3 ]", ListBounds::everyList(0), "[]", 3},
        {R"([{"x":["a","b"]},{"y":["c","d","e"]}])", ListBounds::everyList(1), R"([{"x":["a"]}])",
         2},
        {R"({"s":"[1,2,3]","l":[true,false,null,-1.5e10,"\"\\\u00e9"]})", ListBounds::everyList(1),
         R"({"s":"[1,2,3]","l":[true]})", 4},
        {"[\"ok\", \"caf\xc3\xa9\", \"\xe2\x82\xac\"]", ListBounds::everyList(1), R"(["ok"])", 2},
        // A page: the text's own list, or the lists among its object's members, are read to
        // the page's length; the lists inside their elements to the other bound.
        {R"({"feed":[{"cards":[1,2,3]},{"cards":[4]},{}],"more":[5,6,7],"o":{"l":[8,9,10]}})",
         {1, 2},
         R"({"feed":[{"cards":[1,2]}],"more":[5],"o":{"l":[8,9]}})",
         6},
        {R"([[1,2,3],[4],[5]])", {2, 1}, R"([[1],[4]])", 3},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const std::optional<JSONListCut::Cut> cut = JSONListCut::of(testCase.text, testCase.bounds);
        ASSERT_TRUE(cut);
        EXPECT_EQ(QJsonDocument::fromJson(cut->text), QJsonDocument::fromJson(testCase.kept));
        EXPECT_EQ(cut->elementsLeftOut, testCase.leftOut);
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
        EXPECT_FALSE(JSONListCut::of(text, ListBounds::everyList(2)));
    }
    // Nested deeper than the parser allows.
    EXPECT_FALSE(
        JSONListCut::of(QByteArray(2000, '[') + QByteArray(2000, ']'), ListBounds::everyList(0)));
}
