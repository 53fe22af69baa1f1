// An answer cut to its first elements before it is read: every array at any depth, nothing
// else; and the same cut made in the answer's text before it is parsed.
#include "API/BoundedAnswer.h"
#include "platform/net/JSONListCut.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <random>

using namespace ferrolin;

namespace {

/// The value of a JSON text; undefined when it is none.
QJsonValue jsonOf(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

TEST(BoundedAnswerTest, EveryArrayKeepsItsFirstElementsAndNothingElseChanges) {
    const struct {
        const char* answer;
        net::ListBounds bounds;
        const char* bounded;
        qsizetype leftOut;
    } cases[] = {
        {R"({"a":[1,2,3],"b":"x"})", net::ListBounds::everyList(2), R"({"a":[1,2],"b":"x"})", 1},
        {R"({"a":[1,2],"b":{"c":[{"d":[1,2,3]},{"d":[4]},{"d":[5]}]}})",
         net::ListBounds::everyList(2), R"({"a":[1,2],"b":{"c":[{"d":[1,2]},{"d":[4]}]}})", 2},
        {R"([[1,2,3],[4,5,6],[7]])", net::ListBounds::everyList(2), R"([[1,2],[4,5]])", 3},
        {R"({"a":[1,2],"n":1e19,"s":"[1,2,3]"})", net::ListBounds::everyList(2),
         R"({"a":[1,2],"n":1e19,"s":"[1,2,3]"})", 0},
        {R"({"a":[1,2,3]})", net::ListBounds::everyList(0), R"({"a":[]})", 3},
        // A page's list (the answer's own, or one among its object's members) to the page's
        // length, the lists in its elements and anywhere else to the other bound.
        {R"({"feed":[{"cards":[1,2,3]},{"cards":[4]},{}],"o":{"l":[8,9,10]}})",
         {1, 2},
         R"({"feed":[{"cards":[1,2]}],"o":{"l":[8,9]}})",
         4},
        {R"([[1,2,3],[4],[5]])", {2, 1}, R"([[1],[4]])", 3},
    };
    for (const auto& answer : cases) {
        qsizetype leftOut = -1;
        EXPECT_EQ(BoundedAnswer::of(jsonOf(answer.answer), answer.bounds, &leftOut),
                  jsonOf(answer.bounded))
            << answer.answer;
        EXPECT_EQ(leftOut, answer.leftOut) << answer.answer;
    }
    EXPECT_EQ(BoundedAnswer::of(QJsonValue(u"text"_qs), net::ListBounds::everyList(1)),
              QJsonValue(u"text"_qs));
}

// The HTTP client cuts lists in the text before parsing (net::JSONListCut). With a changed byte
// or two anywhere in a text with long lists, either the text is cut to what parsing it whole
// and cutting after gives, or it is left to the parser: the cut never makes a broken text
// pass.
TEST(BoundedAnswerTest, ACutInTheTextParsesAsTheWholeTextCutAfterParsing) {
    const QByteArray original =
        R"({"items":[{"id":"1","tags":["a","b","c"],"n":-12.5e-3},{"id":"2","ok":true},)"
        R"({"id":"3","x":null,"t":"caf\u00e9 \"q\""},[1,[2,3,4],5],"six"],"more":[[],{},0]})";
    const char replacements[] = {'[', ']', '{', '}', ',', ':',    '"',   '\\',
                                 '1', '-', 'e', ' ', 'x', '\x01', '\x80'};
    std::mt19937 random(58);
    int cutTexts = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray text = original;
        const int changes = 1 + int(random() % 2);
        for (int change = 0; change < changes; ++change)
            text[qsizetype(random() % quint32(text.size()))] =
                replacements[random() % sizeof(replacements)];
        const net::ListBounds bounds{1 + qsizetype(round % 2), 2};
        const std::optional<net::JSONListCut::Cut> cut = net::JSONListCut::of(text, bounds);
        if (!cut)
            continue;
        ++cutTexts;
        const QJsonValue whole = jsonOf(text);
        ASSERT_FALSE(whole.isUndefined()) << text.toStdString();
        qsizetype leftOut = 0;
        EXPECT_EQ(jsonOf(cut->text), BoundedAnswer::of(whole, bounds, &leftOut))
            << text.toStdString();
        EXPECT_EQ(cut->elementsLeftOut, leftOut) << text.toStdString();
    }
    EXPECT_GT(cutTexts, 100);
}
