/*
 * Checks how JSON bodies become values: elements that keep their own JSON text, ids sent as
 * strings, and dates. In most tests parseJson turns a literal into a QJsonValue, ZRJSONDecoder
 * decodes it through the static decode of one of the small structs, and the test compares either
 * the value or the kind of DecodingError thrown. Each struct reads a single member, so a failure
 * points to one type's decoding rules. One test builds a coding::Decoder directly, to cover
 * decoding without a source document.
 */
#include "API/ZRJSONDecoder.h"
#include "Models/ItemWithJsonSource.h"
#include "Models/StringlyTypedId.h"

#include "tests/support/DecodingFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using Element = testsupport::IdElement;
using testsupport::parseJson;

namespace {

// Decoding the vector in one call puts each element behind a key and an array index, such as feed
// then 0, in contrast to Nested.
struct DecodedPage {
    std::vector<ItemWithJsonSource<Element>> feed;
    static DecodedPage decode(const coding::Decoder& d) {
        return DecodedPage{d.decode<std::vector<ItemWithJsonSource<Element>>>(u"feed"_qs)};
    }
};

// Stepping through member() first puts the wrapped element behind two member keys and no array
// index.
struct Nested {
    ItemWithJsonSource<Element> inner;
    static Nested decode(const coding::Decoder& d) {
        return Nested{d.member(u"outer"_qs).decode<ItemWithJsonSource<Element>>(u"inner"_qs)};
    }
};

struct Stamped {
    QDateTime at;
    static Stamped decode(const coding::Decoder& d) {
        return Stamped{d.decode<QDateTime>(u"at"_qs)};
    }
};

struct Identified {
    StringlyTypedId id;
    static Identified decode(const coding::Decoder& d) {
        return Identified{d.decode<StringlyTypedId>(u"id"_qs)};
    }
};

} // namespace

TEST(ZRJSONDecoderTest, ListElementsKeepTheirOwnJson) {
    const QJsonValue body =
        parseJson(R"({"feed":[{"id":1,"x":"a"},{"id":2,"y":[1,2]},{"id":3}],"meta":{}})");
    const DecodedPage page = ZRJSONDecoder().decode<DecodedPage>(body);
    ASSERT_EQ(page.feed.size(), 3u);
    // The comparison is byte for byte, so these texts have no spaces and their keys are in sorted
    // order, the order QJsonObject keeps.
    const std::vector<QByteArray> expected = {R"({"id":1,"x":"a"})", R"({"id":2,"y":[1,2]})",
                                              R"({"id":3})"};
    // Ids start at 1 and indexes at 0, so element 0 must hold id 1. Checking the id and the JSON
    // together catches an element paired with its neighbour's text.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(page.feed[i].decodable.id, static_cast<qint64>(i + 1));
        EXPECT_EQ(page.feed[i].json, expected[i]);
    }

    // A path of member keys only is found by a key path.
    const Nested nested =
        ZRJSONDecoder().decode<Nested>(parseJson(R"({"outer":{"inner":{"id":7,"k":true}}})"));
    EXPECT_EQ(nested.inner.json, QByteArray(R"({"id":7,"k":true})"));
}

TEST(ZRJSONDecoderTest, ItemWithJsonSourceNeedsTheDocument) {
    // The JSON is valid for the element, so the missing source object is the only reason left for
    // decoding to fail.
    const coding::Decoder plain(parseJson(R"({"id":1})"), {}, nullptr);
    try {
        ItemWithJsonSource<Element>::decode(plain);
        FAIL() << "decoded without a source";
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.kind(), coding::DecodingError::Kind::dataCorrupted);
        EXPECT_EQ(error.debugDescription(), u"ItemWithJsonSource requires "
                                            "CodingUserInfoKey.sourceObject to be properly set "
                                            "in userInfo"_qs);
    }
}

TEST(ZRJSONDecoderTest, StringlyTypedIds) {
    struct Case {
        const char* json;
        std::optional<qint64> id;
        // Applies to rows that hold a string which is no valid id. Rows that expect an id leave it
        // unused unless decoding throws.
        coding::DecodingError::Kind failure = coding::DecodingError::Kind::dataCorrupted;
    };
    // Signs and leading zeros are accepted, but spaces, trailing letters and bare numbers are not.
    // The largest qint64 decodes, and one more is an error instead of wrapping round. Null, a
    // missing key and a wrong type each have their own kind.
    const std::vector<Case> cases = {
        {R"({"id":"0042"})", 42},
        {R"({"id":"-7"})", -7},
        {R"({"id":"+7"})", 7},
        {R"({"id":"9223372036854775807"})", Q_INT64_C(9223372036854775807)},
        {R"({"id":"9223372036854775808"})", std::nullopt},
        {R"({"id":42})", std::nullopt, coding::DecodingError::Kind::typeMismatch},
        {R"({"id":"42a"})", std::nullopt},
        {R"({"id":" 42"})", std::nullopt},
        {R"({"id":""})", std::nullopt},
        {R"({"id":null})", std::nullopt, coding::DecodingError::Kind::valueNotFound},
        {R"({})", std::nullopt, coding::DecodingError::Kind::keyNotFound},
    };
    for (const Case& c : cases) {
        // Both outcomes are checked for each row: a decoded id never equals nullopt, and a throw
        // fails a row that expects an id.
        try {
            const Identified decoded = ZRJSONDecoder().decode<Identified>(parseJson(c.json));
            EXPECT_EQ(std::optional<qint64>(decoded.id.intValue), c.id) << c.json;
        } catch (const coding::DecodingError& error) {
            EXPECT_FALSE(c.id.has_value()) << c.json << " " << error.what();
            EXPECT_EQ(error.kind(), c.failure) << c.json;
        }
    }
    try {
        ZRJSONDecoder().decode<Identified>(parseJson(R"({"id":"42a"})"));
    } catch (const coding::DecodingError& error) {
        EXPECT_EQ(error.debugDescription(), u"StringlyTypedIds require valid Integer number "
                                            "represented as String(stringValue: \"42a\")"_qs);
        EXPECT_EQ(error.pathText(), u"id"_qs);
    }
    // Encoding gives a JSON string, the form decoding requires, since the bare number 42 is
    // refused above.
    EXPECT_EQ(StringlyTypedId{42}.encode(), QJsonValue(u"42"_qs));
    EXPECT_EQ(StringlyTypedId{-3}.encode(), QJsonValue(u"-3"_qs));
}

TEST(ZRJSONDecoderTest, DatesInTheServiceFormatOnly) {
    const QDateTime utc(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC);
    struct Case {
        const char* json;
        std::optional<QDateTime> date;
    };
    // The second row is the same instant as the first: 12:20:30 at +02:00 is 10:20:30 UTC.
    // Fractional seconds, a date without a time and empty text are all refused.
    const std::vector<Case> cases = {
        {R"({"at":"2024-03-05T10:20:30Z"})", utc},
        {R"({"at":"2024-03-05T12:20:30+02:00"})", utc},
        {R"({"at":"2024-03-05T10:20:30.123Z"})", std::nullopt},
        {R"({"at":"2024-03-05"})", std::nullopt},
        {R"({"at":""})", std::nullopt},
    };
    for (const Case& c : cases) {
        try {
            const Stamped decoded = ZRJSONDecoder().decode<Stamped>(parseJson(c.json));
            // Must be an ASSERT: it leaves the test before the next line can dereference an empty
            // optional.
            ASSERT_TRUE(c.date.has_value()) << c.json;
            EXPECT_EQ(decoded.at.toMSecsSinceEpoch(), c.date->toMSecsSinceEpoch()) << c.json;
        } catch (const coding::DecodingError& error) {
            EXPECT_FALSE(c.date.has_value()) << c.json;
            EXPECT_EQ(error.kind(), coding::DecodingError::Kind::dataCorrupted) << c.json;
        }
    }
}
