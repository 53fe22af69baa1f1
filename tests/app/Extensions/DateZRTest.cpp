/*
 * Checks the date texts and conversions against fixed instants, so no result depends on the clock.
 * Relative texts get both the date and the moment that counts as now. The formatters are tried by
 * reading and writing the same timestamps, and each pattern made for a locale is run through a
 * fresh formatter in that locale. Where a result depends on the machine's own time zone, the
 * expected value is built with that zone too, so the tests hold wherever they run.
 */
#include "Extensions/DateZR.h"
#include "Extensions/DateFormatters.h"
#include "Extensions/DatePickerZR.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ferrolin;

TEST(DateZRTest, RelativeTimeTextsByElapsedSeconds) {
    const QDateTime now(QDate(2024, 5, 20), QTime(12, 0), QTimeZone::utc());
    struct Case {
        // Seconds by which the date lies before now; a negative value puts it in the future.
        double secondsAgo;
        const char* expected;
    };
    // The unit changes just after the full hour or day, not on it: 3600 seconds still read as 60
    // minutes and 3601 as 1 hour. Counts are rounded down, so 7199 seconds are 1 hour. Less than a
    // minute, or a future date, reads as 1 minute.
    const std::vector<Case> cases = {
        {0, "1 minute ago"},      {30, "1 minute ago"},    {-3600, "1 minute ago"},
        {119.9, "1 minute ago"},  {120, "2 minutes ago"},  {3599, "59 minutes ago"},
        {3600, "60 minutes ago"}, {3601, "1 hour ago"},    {7199, "1 hour ago"},
        {7200, "2 hours ago"},    {86400, "24 hours ago"}, {86401, "1 day ago"},
        {172799, "1 day ago"},    {172800, "2 days ago"},  {518400, "6 days ago"},
    };
    for (const Case& c : cases) {
        // Going through milliseconds keeps the fraction: 119.9 becomes -119900, which must still
        // read as 1 minute.
        const QDateTime date = now.addMSecs(qint64(-c.secondsAgo * 1000));
        EXPECT_EQ(DateZR::relativeTimeText(date, now), QString::fromUtf8(c.expected))
            << c.secondsAgo;
    }
    // Older than six days: the date itself, as the drawer writes it.
    const QDateTime older = now.addSecs(-518401);
    // 518401 seconds are six days and one second, just past the last case of the table.
    EXPECT_EQ(DateZR::relativeTimeText(older, now), DateFormatters::drawer().string(older));
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(DateFormatters::drawer().string(older).isEmpty());
}

TEST(DateZRTest, ServiceTimestampsAndDisplayPatterns) {
    const foundation::DateFormatter& api = DateFormatters::apiResponse();
    const std::optional<QDateTime> utc = api.date(u"2024-05-20T08:00:00Z"_qs);
    const std::optional<QDateTime> offset = api.date(u"2024-05-20T10:00:00+02:00"_qs);
    // Both optionals are dereferenced below, so a failed read has to end the test here.
    ASSERT_TRUE(utc && offset);
    // 10:00 at +02:00 and 08:00 UTC are one instant, and QDateTime compares instants, not the
    // written fields.
    EXPECT_EQ(*utc, *offset);
    EXPECT_EQ(*utc, QDateTime(QDate(2024, 5, 20), QTime(8, 0), QTimeZone::utc()));
    EXPECT_EQ(api.date(api.string(*utc)), utc);
    // Fractional seconds or a bare date give no value at all, not a partly read one.
    EXPECT_EQ(api.date(u"2024-05-20T08:00:00.250Z"_qs), std::nullopt);
    EXPECT_EQ(api.date(u"2024-05-20"_qs), std::nullopt);

    // The profile's calendar day: written with the fixed time, read as local midnight.
    const foundation::DateFormatter& profile = DateFormatters::profileApiResponse();
    const QDateTime lateEvening(QDate(2024, 5, 20), QTime(23, 30), QTimeZone::systemTimeZone());
    // West of Greenwich this evening can already be the 21st in UTC, so the expected 20th shows
    // that the local day is written.
    EXPECT_EQ(profile.string(lateEvening), u"2024-05-20T00:00:00Z"_qs);
    EXPECT_EQ(profile.date(u"2024-05-20T00:00:00Z"_qs),
              QDate(2024, 5, 20).startOfDay(QTimeZone::systemTimeZone()));

    struct Case {
        QString pattern;
        const char* locale;
        const char* expected;
    };
    const QDateTime may20(QDate(2024, 5, 20), QTime(12, 0), QTimeZone::utc());
    const std::vector<Case> cases = {
        {DateFormatters::dateStylePattern(u"en_US"_qs, false), "en_US", "May 20, 2024"},
        {DateFormatters::dateStylePattern(u"en_US"_qs, true), "en_US", "May 20, 2024"},
        {DateFormatters::dateStylePattern(u"de_DE"_qs, true), "de_DE", "20. Mai 2024"},
        {DateFormatters::templatePattern(u"MMMMd"_qs, u"en_US"_qs), "en_US", "May 20"},
        {DateFormatters::templatePattern(u"MMMMd"_qs, u"de_DE"_qs), "de_DE", "20. Mai"},
        {DateFormatters::templatePattern(u"MMMMyyyy"_qs, u"en_US"_qs), "en_US", "May 2024"},
    };
    for (const Case& c : cases) {
        // A new formatter for each case keeps the locale and pattern of one from reaching the
        // next.
        foundation::DateFormatter formatter;
        formatter.setLocaleIdentifier(QString::fromUtf8(c.locale));
        formatter.setTimeZone(QTimeZone::utc());
        formatter.setDateFormat(c.pattern);
        EXPECT_EQ(formatter.string(may20), QString::fromUtf8(c.expected))
            << c.pattern.toStdString();
    }
}

TEST(DatePickerZRTest, NormalizesToMidnightGmtOfTheDaySeen) {
    const QTimeZone bogota("America/Bogota"); // -05:00 all year
    const QTimeZone tokyo("Asia/Tokyo");      // +09:00
    ASSERT_TRUE(bogota.isValid() && tokyo.isValid());
    const QDateTime may20Midnight(QDate(2019, 5, 20), QTime(0, 0), QTimeZone::utc());
    // 21:00 in Bogota is 02:00 UTC on the 21st and 08:00 in Tokyo is 23:00 UTC on the 19th. Both
    // must give the 20th, because the day is taken in the zone passed in, not in UTC.
    EXPECT_EQ(
        DatePickerZR::normalizedDate(QDateTime(QDate(2019, 5, 20), QTime(21, 0), bogota), bogota),
        may20Midnight);
    EXPECT_EQ(
        DatePickerZR::normalizedDate(QDateTime(QDate(2019, 5, 20), QTime(8, 0), tokyo), tokyo),
        may20Midnight);
    EXPECT_EQ(DatePickerZR::normalizedDate(QDateTime(), tokyo), std::nullopt);
}
