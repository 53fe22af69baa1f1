// The two answers of the submit tab's landing as they are read: the member's figures (either
// list optional, a row all or nothing) and the posts by state (all four lists required).
#include "API/ZRJSONDecoder.h"
#include "Models/SubmissionStatistics.h"
#include "Models/SubmissionSummary.h"

#include <gtest/gtest.h>

#include "tools/test-service/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <vector>

using namespace ferrolin;

namespace {

// Text that does not parse ends up as an empty object, which the statistics reader accepts, so a
// broken literal could pass for a body without lists.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Turns a decoding error into an empty result so that a table can state success as a bool. Other
// exception types are not caught and would fail the test that made the call.
template <class T> std::optional<T> read(const char* text) {
    try {
        return ZRJSONDecoder().decode<T>(json(text));
    } catch (const coding::DecodingError&) {
        return std::nullopt;
    }
}

/// The seeded summary answer as the service sends it.
QJsonObject seededSummary() {
    return QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                       "api/v2/submissions/summary-101.json")))
        .object();
}

TEST(SubmissionLandingFormatsTest, StatisticsReadEitherListOrNeitherAndFailWholeOnABadRow) {
    struct Case {
        const char* name;
        const char* body;
        bool reads;
        // An empty optional means the list is absent, and 0 means it is present without rows; the
        // two must not be merged.
        std::optional<size_t> userRows, programRows;
    };
    // Null counts as absent, as the second row shows for the user list. In the failing rows the
    // trailing {} values are placeholders, since the loop moves on before comparing row counts.
    const Case cases[] = {
        {"one user row", R"({"user":[{"count":3,"description":"Posts%20shared"}]})", true, 1,
         std::nullopt},
        {"null user, empty program", R"({"user":null,"program":[]})", true, std::nullopt, 0},
        {"empty object", R"({})", true, std::nullopt, std::nullopt},
        {"unlisted keys ignored", R"({"total":9,"user":[{"count":1,"description":"a","x":1}]})",
         true, 1, std::nullopt},
        {"count as text", R"({"user":[{"count":"3","description":"a"}]})", false, {}, {}},
        {"row without count", R"({"program":[{"description":"a"}]})", false, {}, {}},
        {"description not text", R"({"user":[{"count":1,"description":4}]})", false, {}, {}},
        {"user not a list", R"({"user":{"count":1}})", false, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto statistics = read<SubmissionStatistics>(test.body);
        ASSERT_EQ(statistics.has_value(), test.reads);
        if (!statistics)
            continue;
        // Maps the optional list to an optional size, so that an absent list and an empty one give
        // different values to compare.
        EXPECT_EQ(statistics->userRows ? std::optional(statistics->userRows->size()) : std::nullopt,
                  test.userRows);
        EXPECT_EQ(statistics->programRows ? std::optional(statistics->programRows->size())
                                          : std::nullopt,
                  test.programRows);
    }
}

TEST(SubmissionLandingFormatsTest, DescriptionsAreDecodedAndAMalformedEscapeIsEmpty) {
    // The second text ends in a lone percent sign. Its raw description is kept as "100%", and only
    // the decoded form comes out empty, so the row itself still reads. The count of -2 shows that
    // negative numbers are accepted.
    const auto statistics = read<SubmissionStatistics>(
        R"({"user":[{"count":-2,"description":"Posts%20shared"},{"count":1,"description":"100%"}]})");
    ASSERT_TRUE(statistics && statistics->userRows);
    EXPECT_EQ((*statistics->userRows)[0].count, -2);
    EXPECT_EQ((*statistics->userRows)[0].decodedDescription(), u"Posts shared"_qs);
    EXPECT_EQ((*statistics->userRows)[1].description, u"100%"_qs);
    EXPECT_EQ((*statistics->userRows)[1].decodedDescription(), QString());
}

TEST(SubmissionLandingFormatsTest, ASummaryNeedsAllFourListsAndKeepsEachElementsJson) {
    // Read whole, and taken apart list by list as the landing reads its answer: alike, down to
    // where a reading error says it failed.
    const std::pair<const char*, std::function<SubmissionSummary(const QJsonObject&)>> readers[] = {
        {"whole",
         [](const QJsonObject& json) { return ZRJSONDecoder().decode<SubmissionSummary>(json); }},
        {"taken apart",
         [](const QJsonObject& json) {
             // Takes the lists out of the object one at a time, and must match the whole decode
             // above both in its result and in its error text.
             return SubmissionSummary::takenFrom(json, ZRJSONDecoder());
         }},
    };
    QJsonObject body = seededSummary();
    // Emptying this list lets the good body show that an empty list is accepted, in contrast to
    // the removed one below.
    body[u"pending"_qs] = QJsonArray();
    // JSON objects are values, so each variant changes its own copy and the good body stays intact
    // for the first read and the later comparison.
    QJsonObject withoutArchived = body;
    withoutArchived.remove(u"archived"_qs);
    QJsonObject badElement = body;
    QJsonArray published = body[u"published"_qs].toArray();
    // Goes behind the four seeded posts, so it lands at index 4; the expected error path further
    // down depends on that position.
    published.append(QJsonObject{{u"type"_qs, u"nonsense"_qs}, {u"attributes"_qs, QJsonObject()}});
    badElement[u"published"_qs] = published;

    std::vector<QStringList> errorsByReader;
    for (const auto& [name, reader] : readers) {
        SCOPED_TRACE(name);
        // The reference is valid until the vector grows again, which happens at the top of the
        // next pass, where a fresh one is taken.
        QStringList& errors = errorsByReader.emplace_back();
        // Runs the current reader and stores the path and the reason of a failure as one line, so
        // the two readers can be compared after the loop.
        const auto summary = [&](const QJsonObject& json) -> std::optional<SubmissionSummary> {
            try {
                return reader(json);
            } catch (const coding::DecodingError& error) {
                errors << error.pathText() + u": "_qs + error.debugDescription();
                return std::nullopt;
            }
        };
        const std::optional<SubmissionSummary> read = summary(body);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->publishedItems.size(), 4u);
        EXPECT_TRUE(read->pendingItems.empty());
        EXPECT_EQ(read->scheduledItems.size(), 1u);
        EXPECT_EQ(read->archivedItems.size(), 1u);
        // Compares parsed objects rather than bytes, so key order and spacing in the stored JSON
        // do not matter.
        EXPECT_EQ(QJsonDocument::fromJson(read->publishedItems[1].json).object(),
                  body[u"published"_qs].toArray()[1].toObject())
            << "each element keeps its own JSON";

        EXPECT_FALSE(summary(withoutArchived)) << "archived missing";
        EXPECT_FALSE(summary(badElement)) << "one element that fails fails the answer";
        // Two errors mean that the good body added none and each bad body added one. The check
        // also protects the indexing that follows.
        ASSERT_EQ(errors.size(), 2);
        EXPECT_TRUE(errors[0].contains(u"archived"_qs)) << errors[0].toStdString();
        EXPECT_TRUE(errors[1].startsWith(u"published.Index 4."_qs)) << errors[1].toStdString();
    }
    // Holds the good-body, missing-list and bad-element runs of both readers together: the failure
    // texts must agree word for word and in order.
    EXPECT_EQ(errorsByReader[0], errorsByReader[1]);
}

} // namespace
