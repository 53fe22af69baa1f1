// Every shared date formatter reads back what it writes and nothing else: a text cut short
// anywhere, with more text, with another separator or with a field out of range gives no date.
#include "Extensions/DateFormatters.h"
#include "Extensions/CustomDateFormatter.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

struct Case {
    const char* name;
    foundation::DateFormatter formatter;
    // Whether every field has a fixed number of characters. Where one does not ("d", "y"), a
    // text cut inside it or with a digit more may be the whole writing of another date.
    bool fixedWidth;
    // A piece of the written form, and the same piece with a field one past its range.
    std::vector<std::pair<QString, QString>> outOfRange;
};

foundation::DateFormatter customFormatter(const char* pattern) {
    foundation::DateFormatter formatter = CustomDateFormatter::shared8601DateTimeFormatter();
    formatter.setDateFormat(QString::fromLatin1(pattern));
    return formatter;
}

} // namespace

TEST(DateFormattersTest, EachReadsItsOwnWritingAndNothingElse) {
    const std::vector<std::pair<QString, QString>> dayAndTime = {
        {u"-05-"_qs, u"-13-"_qs}, {u"-20T"_qs, u"-32T"_qs}, {u"-05-20T"_qs, u"-02-30T"_qs},
        {u"T10:"_qs, u"T24:"_qs}, {u":07:"_qs, u":60:"_qs}, {u":09"_qs, u":60"_qs}};
    const std::vector<std::pair<QString, QString>> day = {{u"20"_qs, u"32"_qs}};
    const std::vector<Case> cases = {
        {"apiResponse", DateFormatters::apiResponse(), true, dayAndTime},
        {"profileApiResponse",
         DateFormatters::profileApiResponse(),
         true,
         {{u"-05-"_qs, u"-13-"_qs}, {u"-20T"_qs, u"-32T"_qs}, {u"-05-20T"_qs, u"-02-30T"_qs}}},
        {"longDate", DateFormatters::longDate(), false, day},
        {"monthDay", DateFormatters::monthDay(), false, day},
        {"drawer", DateFormatters::drawer(), false, day},
        {"monthYear", DateFormatters::monthYear(), false, {}},
        {"simpleUSDate",
         CustomDateFormatter::simpleUSDateFormatter(),
         true,
         {{u"-05-"_qs, u"-13-"_qs}, {u"-20"_qs, u"-32"_qs}}},
        {"8601 whole seconds", customFormatter(CustomDateFormatter::wholeSecondsFormat), true,
         dayAndTime},
        {"8601 fractional seconds", customFormatter(CustomDateFormatter::fractionalSecondsFormat),
         true, dayAndTime},
    };
    for (const Case& c : cases) {
        const foundation::DateFormatter& formatter = c.formatter;
        // 1987-05-20 10:07:09.123: no field's digits stand inside another's.
        const QString written = formatter.string(
            QDateTime(QDate(1987, 5, 20), QTime(10, 7, 9, 123), formatter.timeZone()));
        SCOPED_TRACE(c.name + (" writes " + written.toStdString()));
        ASSERT_FALSE(written.isEmpty());
        const std::optional<QDateTime> read = formatter.date(written);
        ASSERT_TRUE(read);
        EXPECT_EQ(formatter.string(*read), written);

        std::vector<QString> refused;
        for (qsizetype length = 0; length < written.size(); ++length)
            refused.push_back(written.left(length));
        for (const QString& more : {u" "_qs, u"0"_qs, u"Z"_qs, u"x"_qs}) {
            refused.push_back(written + more);
            refused.push_back(more + written);
        }
        for (qsizetype at = 0; at < written.size(); ++at) {
            if (written.at(at).isLetterOrNumber())
                continue;
            QString otherSeparator = written;
            otherSeparator[at] = written.at(at) == u'/' ? u'.' : u'/';
            refused.push_back(otherSeparator);
        }
        for (const auto& [field, pastItsRange] : c.outOfRange) {
            ASSERT_TRUE(written.contains(field)) << field.toStdString();
            refused.push_back(QString(written).replace(field, pastItsRange));
        }
        for (const QString& text : refused) {
            const std::optional<QDateTime> other = formatter.date(text);
            if (other && !c.fixedWidth)
                EXPECT_EQ(formatter.string(*other), text) << "read as another date's writing";
            else
                EXPECT_EQ(other, std::nullopt) << '"' << text.toStdString() << '"';
        }
    }
}

TEST(DateFormattersTest, ServiceTimestampsTakeZAndNumericOffsetsForUtc) {
    // The shared formatter reads the common shape without ICU; in "en_US" the same pattern
    // always goes through ICU. Both read the same texts.
    const foundation::DateFormatter icuOnly = [] {
        foundation::DateFormatter made = DateFormatters::apiResponse();
        made.setLocaleIdentifier(u"en_US"_qs);
        return made;
    }();
    const QDateTime ten(QDate(2019, 3, 7), QTime(10, 0), QTimeZone::utc());
    for (const foundation::DateFormatter* api : {&DateFormatters::apiResponse(), &icuOnly}) {
        for (const char* text :
             {"2019-03-07T10:00:00Z", "2019-03-07T10:00:00+00:00", "2019-03-07T10:00:00-00:00",
              "2019-03-07T12:00:00+02:00", "2019-03-07T05:30:00-04:30"})
            EXPECT_EQ(api->date(QString::fromLatin1(text)), ten) << text;
        for (const char* text :
             {"2019-03-07T10:00:00z", "2019-03-07T10:00:00+0000", "2019-03-07T10:00:00+00",
              "2019-03-07T10:00:00UTC", "2019-03-07T10:00:00GMT+00:00", "2019-03-07T10:00:00-0000"})
            EXPECT_EQ(api->date(QString::fromLatin1(text)), std::nullopt) << text;
    }
}
