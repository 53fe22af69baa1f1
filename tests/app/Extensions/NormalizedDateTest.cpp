/*
 * Checks where a day starts and whether a date falls on today or tomorrow, with now and the zone
 * passed in, and then how timestamps are read through one shared formatter. The day tests use real
 * zones whose clock changes shorten a day, lengthen it or remove its midnight. The timestamp test
 * depends on its order: a read can leave the shared formatter on another format, so the test
 * starts from the whole-seconds format and returns to it at the end.
 */
#include "Extensions/NormalizedDate.h"
#include "Extensions/CustomDate.h"
#include "Extensions/CustomDateFormatter.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Expected values are built in UTC and compared as instants, so the zone a result is expressed in
// does not matter.
QDateTime utc(int year, int month, int day, int hour, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

} // namespace

TEST(NormalizedDateTest, DayBoundariesFollowTheZone) {
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    // A zone id that the system's time zone data lacks gives an invalid zone, and the checks below
    // would then mean nothing.
    ASSERT_TRUE(berlin.isValid() && newYork.isValid());

    // 23:30 UTC on 20 May is 01:30 on 21 May in Berlin and 19:30 on 20 May in New York.
    const QDateTime late = utc(2024, 5, 20, 23, 30);
    // Berlin's 21 May starts at 22:00 UTC on the 20th (+02:00), New York's 20 May at 04:00 UTC
    // (-04:00).
    EXPECT_EQ(NormalizedDate::startOfDayFromDate(late, berlin), utc(2024, 5, 20, 22));
    EXPECT_EQ(NormalizedDate::startOfDayFromDate(late, newYork), utc(2024, 5, 20, 4));

    struct Case {
        const char* what;
        QDateTime date;
        QDateTime now;
        // Only a reference, so the zones declared above must outlive the cases.
        const QTimeZone& zone;
        bool today;
        bool tomorrow;
    };
    const std::vector<Case> cases = {
        {"same local day in Berlin", late, utc(2024, 5, 21, 10), berlin, true, false},
        {"previous local day in New York", late, utc(2024, 5, 21, 10), newYork, false, false},
        {"next local day in Berlin", utc(2024, 5, 21, 1), utc(2024, 5, 20, 20), berlin, false,
         true},
        {"same local day in New York", utc(2024, 5, 21, 1), utc(2024, 5, 20, 20), newYork, true,
         false},
        {"two days on", utc(2024, 5, 22, 12), utc(2024, 5, 20, 12), berlin, false, false},
        // Berlin's 31 March 2024 has 23 hours: 24 hours after 23:30 on the 30th is 1 April.
        {"tomorrow across the spring change", utc(2024, 3, 31, 10), utc(2024, 3, 30, 22, 30),
         berlin, false, true},
        // Its 27 October 2024 has 25 hours: 24 hours after 00:30 is still the 27th.
        {"today across the autumn change", utc(2024, 10, 27, 20), utc(2024, 10, 26, 22, 30), berlin,
         true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizedDate::isToday(c.date, c.now, c.zone), c.today) << c.what;
        EXPECT_EQ(NormalizedDate::isTomorrow(c.date, c.now, c.zone), c.tomorrow) << c.what;
    }

    // A day whose midnight does not exist starts at its first moment.
    const QTimeZone saoPaulo("America/Sao_Paulo");
    ASSERT_TRUE(saoPaulo.isValid());
    // On this day the clocks went from 00:00 straight to 01:00, so it starts at 01:00 at -02:00,
    // which is 03:00 UTC.
    EXPECT_EQ(NormalizedDate::startOfDayFromDate(utc(2018, 11, 4, 15), saoPaulo),
              utc(2018, 11, 4, 3));
}

TEST(CustomDateTest, TimestampsWithAndWithoutMillisecondsSwitchTheSharedFormat) {
    foundation::DateFormatter& shared = CustomDateFormatter::shared8601DateTimeFormatter();
    // The formatter is shared, so its format may have been switched before this test. The toggle
    // only flips between the two formats, so the current one has to be looked at first.
    if (shared.dateFormat() != QLatin1String(CustomDateFormatter::wholeSecondsFormat))
        CustomDateFormatter::toggle8601DateTimeFormat();
    const auto fractional = QLatin1String(CustomDateFormatter::fractionalSecondsFormat);

    EXPECT_EQ(CustomDate::dateTimeFromString(u"2024-05-20T08:00:00Z"_qs), utc(2024, 5, 20, 8));
    EXPECT_EQ(shared.dateFormat(), QLatin1String(CustomDateFormatter::wholeSecondsFormat));

    const std::optional<QDateTime> withMilliseconds =
        CustomDate::dateTimeFromString(u"2024-05-20T10:00:00.250+02:00"_qs);
    EXPECT_EQ(withMilliseconds, utc(2024, 5, 20, 8).addMSecs(250));
    EXPECT_EQ(shared.dateFormat(), fractional); // the switch stays in force

    // The next plain timestamp needs one failed read and a switch back.
    EXPECT_EQ(CustomDate::dateTimeFromString(u"2024-05-20T08:00:00Z"_qs), utc(2024, 5, 20, 8));
    EXPECT_EQ(shared.dateFormat(), QLatin1String(CustomDateFormatter::wholeSecondsFormat));

    // Text that fits neither format still causes one switch on the way to failure, so the shared
    // formatter ends on the fractional format.
    EXPECT_EQ(CustomDate::dateTimeFromString(u"yesterday"_qs), std::nullopt);
    EXPECT_EQ(shared.dateFormat(), fractional);
    // Back to whole seconds, so that this test leaves the shared formatter as it set it up.
    CustomDateFormatter::toggle8601DateTimeFormat();

    const foundation::DateFormatter simple = CustomDateFormatter::simpleUSDateFormatter();
    EXPECT_EQ(simple.dateFormat(), u"yyyy-MM-dd"_qs);
    EXPECT_EQ(simple.localeIdentifier(), u"en_US_POSIX"_qs);
}
