/*
 * Checks that DateFormatter turns text into instants and back under a given pattern, locale and
 * time zone. serviceFormatter() supplies the strict date format that the first three tests share;
 * the last sets its own pattern. Most checks use one instant, 1551952800, so the expected texts
 * differ only by zone, locale or pattern. Parsing of service dates is also compared with ICU's,
 * because InternetDate reads some of them without it.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/InternetDate.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using foundation::DateFormatter;

namespace {

DateFormatter serviceFormatter() {
    DateFormatter formatter;
    formatter.setDateFormat(QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZZZZZ"));
    formatter.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
    return formatter;
}

} // namespace

// The accepted texts all name one instant: 12:00 at +02:00 and 05:30 at -04:30 are both 10:00 UTC.
// The others each break one thing, such as a fraction of a second, a trailing space, a missing
// zone or 30 February, and must give no date rather than a partly read or rolled over one.
TEST(DateFormatterTest, ServiceDatesParseOnlyWhenTheWholeTextMatches) {
    const qint64 tenUtc = 1551952800; // 2019-03-07 10:00:00 UTC
    const struct {
        const char* text;
        std::optional<qint64> secondsSinceEpoch;
    } cases[] = {
        {"2019-03-07T10:00:00Z", tenUtc},
        {"2019-03-07T12:00:00+02:00", tenUtc},
        {"2019-03-07T05:30:00-04:30", tenUtc},
        {"2019-03-07T10:00:00+00:00", tenUtc},
        {"2019-03-07T10:00:00.123Z", std::nullopt},
        {"2019-03-07T10:00:00.000+02:00", std::nullopt},
        {"2019-03-07T10:00:00Zjunk", std::nullopt},
        {"2019-03-07T10:00:00Z ", std::nullopt},
        {"2019-03-07T10:00:00", std::nullopt},
        {"2019-03-07 10:00:00Z", std::nullopt},
        {"2019-02-30T10:00:00Z", std::nullopt},
        {"2019-03-07T25:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    const DateFormatter formatter = serviceFormatter();
    for (const auto& each : cases) {
        const std::optional<QDateTime> date = formatter.date(QString::fromLatin1(each.text));
        ASSERT_EQ(date.has_value(), each.secondsSinceEpoch.has_value()) << each.text;
        if (date) {
            EXPECT_EQ(date->toSecsSinceEpoch(), *each.secondsSinceEpoch) << each.text;
        }
    }
}

TEST(DateFormatterTest, ServiceDatesReadWithoutIcuAreTheInstantsIcuReads) {
    // The same pattern in "en_US" always goes through ICU's parser.
    DateFormatter icuOnly = serviceFormatter();
    icuOnly.setLocaleIdentifier(QStringLiteral("en_US"));
    const DateFormatter formatter = serviceFormatter();
    // The flag tells whether InternetDate must read the text itself. The years 1582 and 1583 mark
    // its lower limit: ICU's default calendar changes from Julian to Gregorian in October 1582, so
    // 1583 is the first year wholly in the new one.
    const struct {
        const char* text;
        bool readWithoutIcu;
    } cases[] = {
        {"2019-03-07T14:05:00+01:00", true}, {"2019-03-07T08:35:00-05:30", true},
        {"2020-02-29T23:59:59Z", true},      {"1999-12-31T23:30:00-00:00", true},
        {"1583-01-01T00:00:00Z", true},      {"1582-12-31T00:00:00Z", false},
        {"1500-03-07T13:05:00Z", false},     {"2019-02-29T10:00:00Z", false},
        {"2019-13-01T10:00:00Z", false},     {"2019-03-07T24:00:00Z", false},
        {"2019-03-07T13:05:60Z", false},     {"2019-03-07T13:05:00z", false},
        {"2019-03-07T13:05:00+0100", false}, {"2019-03-07T13:05:00+24:00", false},
        {"2019-0a-07T13:05:00Z", false},     {"٢٠١٩-03-07T13:05:00Z", false},
    };
    for (const auto& c : cases) {
        // UTF-8 rather than Latin-1, since one case is written with Arabic digits.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(foundation::InternetDate::parse(text).has_value(), c.readWithoutIcu) << c.text;
        // Holds for every row, whatever its flag: both formatters give the same instant, or both
        // give none.
        EXPECT_EQ(formatter.date(text), icuOnly.date(text)) << c.text;
    }
}

TEST(DateFormatterTest, WritesUtcAsZAndOtherZonesAsOffsets) {
    DateFormatter formatter = serviceFormatter();
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1551952800, Qt::UTC);
    formatter.setTimeZone(QTimeZone::utc());
    EXPECT_EQ(formatter.string(date), QStringLiteral("2019-03-07T10:00:00Z"));
    formatter.setTimeZone(QTimeZone("Europe/Berlin"));
    EXPECT_EQ(formatter.string(date), QStringLiteral("2019-03-07T11:00:00+01:00"));
    // A zone made from a plain offset in seconds: 7200 is written as +02:00, which moves 10:00 UTC
    // to 12:00.
    formatter.setTimeZone(QTimeZone(2 * 3600));
    EXPECT_EQ(formatter.string(date), QStringLiteral("2019-03-07T12:00:00+02:00"));
    // QDateTime compares instants, so the round trip may come back in another zone and still be
    // equal.
    EXPECT_EQ(formatter.date(formatter.string(date)), date);
    EXPECT_EQ(formatter.string(QDateTime()), QString());
}

TEST(DateFormatterTest, PatternLocaleAndZoneShapeTheText) {
    DateFormatter formatter;
    formatter.setDateFormat(QStringLiteral("EEEE d MMMM yyyy HH:mm"));
    formatter.setTimeZone(QTimeZone::utc());
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1551952800, Qt::UTC);
    formatter.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
    EXPECT_EQ(formatter.string(date), QStringLiteral("Thursday 7 March 2019 10:00"));
    // Changing the locale on a formatter already used must affect the next text, so nothing kept
    // from the English one may survive.
    formatter.setLocaleIdentifier(QStringLiteral("de_DE"));
    EXPECT_EQ(formatter.string(date), QStringLiteral("Donnerstag 7 März 2019 10:00"));
    // Text without a zone is read in the formatter's zone.
    formatter.setTimeZone(QTimeZone("Europe/Berlin"));
    // Berlin is one hour ahead of UTC in early March, so 11:00 there is the same instant as 10:00
    // UTC.
    EXPECT_EQ(formatter.date(QStringLiteral("Donnerstag 7 März 2019 11:00")), date);
}
