// The typed JSON decoder: strict kinds, the coding path of each failure, the document kept for
// values that want their own JSON, and the walk from a coding path back into the document.
#include "platform/coding/JSONDecoder.h"
#include "platform/coding/JSONInteger.h"
#include "platform/coding/SourceObjectForCodingPath.h"

#include "tests/support/DecodingFixtures.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QUrl>

#include <limits>
#include <optional>

using coding::CodingKey;
using coding::CodingPath;
using coding::Decoder;
using coding::DecodingError;
using coding::JSONDecoder;
using Element = testsupport::IdElement;
using testsupport::parseJson;

// A whole number may widen but nothing else converts: 3 reads as qint64 and as 3.0, while 1.5 is
// refused as an integer, the text "3" as a number, and the number 3 as text or as a bool.
TEST(DecoderTest, StrictKindsAndPaths) {
    const Decoder root(
        parseJson(R"({"n":1.5,"i":3,"s":"3","b":true,"list":[{"id":1},{"id":"2"}],"nil":null})"),
        {}, nullptr);
    EXPECT_EQ(root.decode<qint64>(u"i"_qs), 3);
    EXPECT_EQ(root.decode<double>(u"i"_qs), 3.0);
    EXPECT_THROW(root.decode<qint64>(u"n"_qs), DecodingError);
    EXPECT_THROW(root.decode<qint64>(u"s"_qs), DecodingError);
    EXPECT_THROW(root.decode<QString>(u"i"_qs), DecodingError);
    EXPECT_THROW(root.decode<bool>(u"i"_qs), DecodingError);
    // The optional read forgives null and an absent member alike, but a member of the wrong kind
    // still throws, so bad data is not taken for missing data.
    EXPECT_EQ(root.decodeIfPresent<QString>(u"nil"_qs), std::nullopt);
    EXPECT_EQ(root.decodeIfPresent<QString>(u"absent"_qs), std::nullopt);
    EXPECT_THROW(root.decodeIfPresent<QString>(u"i"_qs), DecodingError);
    try {
        // Element 0 decodes and element 1 fails on its text id, so the path has to carry the
        // array's key, the zero-based index and the member inside the element.
        root.decode<std::vector<Element>>(u"list"_qs);
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.pathText(), u"list.Index 1.id"_qs);
    }
    // Without a date formatter no text is a date.
    EXPECT_THROW(root.decode<QDateTime>(u"s"_qs), DecodingError);
}

TEST(DecoderTest, TheJsonDecoderKeepsTheDocumentAndRefusesBareValues) {
    const QJsonValue body = parseJson(R"({"feed":[{"id":1}]})");
    const Decoder root = JSONDecoder(nullptr).decoderFor(body);
    // A decoder made by JSONDecoder keeps the whole document, and one reached through a member and
    // an element hands out that same document, not its own part. A Decoder built directly with no
    // further argument has none to give.
    EXPECT_EQ(root.sourceObject(), std::optional<QJsonValue>(body));
    EXPECT_EQ(root.member(u"feed"_qs).elements().at(0).sourceObject(),
              std::optional<QJsonValue>(body));
    EXPECT_EQ(Decoder(body, {}, nullptr).sourceObject(), std::nullopt);
    // The requested type, QJsonValue, could hold each of these three, so the refusal is about the
    // shape of the document and is reported as corrupted data, not as a type mismatch.
    for (const QJsonValue& bare : {QJsonValue(u"text"_qs), QJsonValue(3), QJsonValue()}) {
        try {
            JSONDecoder(nullptr).decode<QJsonValue>(bare);
            FAIL() << "decoded a bare value";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        }
    }
}

TEST(DecoderTest, SourceObjectForCodingPath) {
    // The document has both a member named "a.b", holding 2, and a member b inside a. The dotted
    // case can therefore tell the two readings apart: it must find {"c":1} and not 2.
    const QJsonValue source =
        parseJson(R"({"a":{"b":{"c":1}},"a.b":2,"list":[{"x":[5,6]},{"y":7}]})");
    const auto key = CodingKey::key;
    const auto index = CodingKey::index;
    struct Case {
        const char* name;
        CodingPath path;
        std::optional<QJsonValue> found;
    };
    // A walk that cannot go on gives nothing instead of failing: index 2 is past the two elements
    // of list, element 1 holds y but no x, and c is the number 1, which has no member d. The index
    // case goes through list, 0, x and 1 to reach the 6 of [5,6].
    const Case cases[] = {
        {"the empty key path names nothing", {}, std::nullopt},
        {"member keys", {key(u"a"_qs), key(u"b"_qs), key(u"c"_qs)}, QJsonValue(1)},
        // A path of member keys is one key path, so a key with a dot walks down.
        {"dotted key", {key(u"a.b"_qs)}, parseJson(R"({"c":1})")},
        {"indexes", {key(u"list"_qs), index(0), key(u"x"_qs), index(1)}, QJsonValue(6)},
        {"index out of range", {key(u"list"_qs), index(2)}, std::nullopt},
        {"missing member", {key(u"list"_qs), index(1), key(u"x"_qs)}, std::nullopt},
        {"key into a number",
         {key(u"a"_qs), key(u"b"_qs), key(u"c"_qs), key(u"d"_qs)},
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coding::sourceObjectForCodingPath(source, c.path), c.found) << c.name;
}

// Every integer of an answer is read through one checked reader: a whole number that 64 bits
// hold is taken exactly, anything else is refused rather than converted.
TEST(DecoderTest, IntegersOutsideTheirTypeAreRefused) {
    // The values sit at the edges of exact reading. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a reader going through double would return a number one off. "past" is one
    // more than the largest qint64, and that largest value rounds to the same double, so a range
    // check on doubles alone could not separate them. 1e17 is whole and in range despite its
    // exponent; 1e19 is too large.
    const QJsonObject numbers =
        parseJson(R"({"small":-7,"big":9007199254740993,"max":9223372036854775807,)"
                  R"("min":-9223372036854775808,"whole":1e17,"huge":1e19,"hugeNegative":-1e19,)"
                  R"("past":9223372036854775808,"fraction":2.5,"text":"7","nothing":null})")
            .toObject();
    const struct {
        const char* key;
        std::optional<qint64> expected;
    } cases[] = {
        {"small", -7},
        {"big", 9007199254740993LL},
        {"max", std::numeric_limits<qint64>::max()},
        {"min", std::numeric_limits<qint64>::min()},
        {"whole", 100000000000000000LL},
        {"huge", std::nullopt},
        {"hugeNegative", std::nullopt},
        {"past", std::nullopt},
        {"fraction", std::nullopt},
        {"text", std::nullopt},
        {"nothing", std::nullopt},
    };
    const Decoder root(numbers, {}, nullptr);
    for (const auto& number : cases) {
        const QString key = QString::fromLatin1(number.key);
        // The reader and the typed decoder must agree on each value: where the reader gives
        // nothing, the decoder throws.
        EXPECT_EQ(coding::JSONInteger::read(numbers.value(key)), number.expected) << number.key;
        if (number.expected)
            EXPECT_EQ(root.decode<qint64>(key), *number.expected) << number.key;
        else
            EXPECT_THROW(root.decode<qint64>(key), DecodingError) << number.key;
    }
    EXPECT_EQ(coding::JSONInteger::readInt(numbers.value(u"small"_qs)), -7);
    // The int reader has the narrower range: this value fits 64 bits but not an int, and it has to
    // come back as nothing rather than cut down to its lower bits.
    EXPECT_EQ(coding::JSONInteger::readInt(numbers.value(u"big"_qs)), std::nullopt);
}

TEST(DecoderTest, ALinkReadsBackAsTheSameLinkFromWhatItIsWrittenAs) {
    // The decoder reads by key, so the text is wrapped in an object with one member before it is
    // decoded as a link.
    const auto link = [](const QString& text) {
        QJsonObject body;
        body.insert(u"u"_qs, text);
        return Decoder(body, {}, nullptr).decode<QUrl>(u"u"_qs);
    };
    // Second # signs and percent escapes are where the written form of a link can differ from the
    // text it was read from, so most of these texts carry one or the other.
    for (const QString& text :
         {u"zr://profile/1"_qs, u"zr://profil##e/1"_qs, u"https://a.example/p?q=a#x#y"_qs,
          u"4444444444##000"_qs, u"https://a.example/%7Euser"_qs}) {
        const QUrl url = link(text);
        // Decodes the fully encoded form once more and compares links, not texts: the spelling may
        // change on the way, but the link may not.
        EXPECT_EQ(link(url.toString(QUrl::FullyEncoded)), url) << text.toStdString();
    }
    // Empty text is an error, not an empty link.
    EXPECT_THROW(link(QString()), DecodingError);
}

// A person reads the platform's plain sentence of a failure, which names neither the path nor a
// type; the path and the decoder's own words are what the error's text for the log keeps.
TEST(DecoderTest, AFailureReadsAsAPlainSentenceAndKeepsItsPathForTheLog) {
    const QString missing = u"The data couldn\u2019t be read because it is missing."_qs;
    const QString wrongFormat =
        u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs;
    struct Case {
        const char* name;
        const char* json;
        DecodingError::Kind kind;
        QString sentence;
    };
    // Element 0 is good in each case and element 1 fails, so the same path start can be expected
    // throughout. Four kinds share two sentences: an absent member and a null both read as
    // missing, while a text id and 2.5 both read as a wrong format.
    const Case cases[] = {
        {"a missing member", R"({"list":[{"id":1},{}]})", DecodingError::Kind::keyNotFound,
         missing},
        {"null for a value", R"({"list":[{"id":1},{"id":null}]})",
         DecodingError::Kind::valueNotFound, missing},
        {"a value of another type", R"({"list":[{"id":1},{"id":"2"}]})",
         DecodingError::Kind::typeMismatch, wrongFormat},
        {"a number that is no integer", R"({"list":[{"id":1},{"id":2.5}]})",
         DecodingError::Kind::dataCorrupted, wrongFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JSONDecoder(nullptr)
                .decoderFor(parseJson(c.json))
                .decode<std::vector<Element>>(u"list"_qs);
            FAIL() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.localizedDescription(), c.sentence);
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(u"list.Index 1"_qs))
                << error.what();
        }
    }
}
