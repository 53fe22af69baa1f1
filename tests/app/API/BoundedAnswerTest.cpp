// An answer cut to its first elements before it is read: every array at any depth, nothing
// else.
#include "API/BoundedAnswer.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace ferrolin;

namespace {

QJsonValue jsonOf(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

TEST(BoundedAnswerTest, EveryArrayKeepsItsFirstElementsAndNothingElseChanges) {
    const struct {
        const char* answer;
        qsizetype maximum;
        const char* bounded;
    } cases[] = {
        {R"({"a":[1,2,3],"b":"x"})", 2, R"({"a":[1,2],"b":"x"})"},
        {R"({"a":[1,2],"b":{"c":[{"d":[1,2,3]},{"d":[4]},{"d":[5]}]}})", 2,
         R"({"a":[1,2],"b":{"c":[{"d":[1,2]},{"d":[4]}]}})"},
        {R"([[1,2,3],[4,5,6],[7]])", 2, R"([[1,2],[4,5]])"},
        {R"({"a":[1,2],"n":1e19,"s":"[1,2,3]"})", 2, R"({"a":[1,2],"n":1e19,"s":"[1,2,3]"})"},
        {R"({"a":[1,2,3]})", 0, R"({"a":[]})"},
    };
    for (const auto& answer : cases)
        EXPECT_EQ(BoundedAnswer::of(jsonOf(answer.answer), answer.maximum), jsonOf(answer.bounded))
            << answer.answer;
    EXPECT_EQ(BoundedAnswer::of(QJsonValue(u"text"_qs), 1), QJsonValue(u"text"_qs));
}
