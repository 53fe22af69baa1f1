/*
 * Checks how placeholders such as %@ and %d are filled from a list of arguments, while anything
 * that is no known placeholder, or has no argument, stays in the text. The locale is passed in, so
 * the results do not depend on the machine.
 */
#include "Extensions/StringFormat.h"

#include <gtest/gtest.h>

using ferrolin::StringFormat;

namespace {

struct FormatCase {
    const char* format;
    QList<StringFormat::Argument> arguments;
    const char* expected;
};

} // namespace

TEST(StringFormatTest, FillsPlaceholdersAndLeavesEverythingElseAsItStands) {
    const QString a = QStringLiteral("Alpha");
    const QString b = QStringLiteral("Beta");
    // Plain placeholders take the arguments in order, while numbered ones count from 1, so %0$@
    // stays text. A doubled percent sign becomes one and uses no argument. 5000000000 does not fit
    // 32 bits, yet %d writes it in full.
    const std::vector<FormatCase> cases = {
        {"Version %@ (%@)", {a, b}, "Version Alpha (Beta)"},
        {"%1$@ for %2$@", {a, b}, "Alpha for Beta"},
        {"%2$@ for %1$@", {a, b}, "Beta for Alpha"},
        {"%d days, %ld channels, %lu, %i, %lld", {3, 4, 5, 6, 7}, "3 days, 4 channels, 5, 6, 7"},
        {"%d below zero", {qint64(-12)}, "-12 below zero"},
        {"%d", {qint64(5000000000)}, "5000000000"},
        {"%@ more", {qint64(3)}, "3 more"},
        {"%%@ and %%", {a}, "%@ and %"},
        {"no placeholders", {}, "no placeholders"},
        // A stray percent sign is text, never a conversion.
        {"100%", {}, "100%"},
        {"50% off %", {a}, "50% off %"},
        {"% d %s %n %x %f %", {a, qint64(1)}, "% d %s %n %x %f %"},
        {"%l", {}, "%l"},
        {"%0$@ %$@", {a}, "%0$@ %$@"},
        // A placeholder without its argument stays as it is; nothing is read beyond the list.
        {"%@ and %@", {a}, "Alpha and %@"},
        {"%d", {}, "%d"},
        {"%9$@ %1$@", {a}, "%9$@ Alpha"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(StringFormat::format(QString::fromUtf8(c.format), c.arguments, QLocale::c()),
                  QString::fromUtf8(c.expected))
            << c.format;
    }
}

TEST(StringFormatTest, IntegersUseTheLocaleWithoutGroupSeparators) {
    // With grouping, German would write 1.234.567 and English 1,234,567.
    EXPECT_EQ(StringFormat::format(u"%d", {qint64(1234567)}, QLocale(QLocale::German)),
              QStringLiteral("1234567"));
    EXPECT_EQ(StringFormat::format(u"%d", {qint64(1234567)}, QLocale(QLocale::English)),
              QStringLiteral("1234567"));
}
