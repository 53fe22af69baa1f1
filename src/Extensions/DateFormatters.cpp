/*
 * Builds each formatter in a function-local static, so the locale, zone and pattern found at the
 * first call hold for the rest of the run. The service's formats use fixed patterns, while those
 * shown on screens ask ICU for a pattern that suits the locale. When ICU gives none, a plain
 * pattern takes its place.
 */
#include "Extensions/DateFormatters.h"

#include <QLocale>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

namespace ferrolin {

namespace {

QString fromUnicode(const icu::UnicodeString& text) {
    // Both sides hold UTF-16; the length is passed because ICU's buffer need not end in a zero,
    // and the characters are copied before the ICU text goes away.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

foundation::DateFormatter makeFormatter(const QString& pattern, const QString& locale) {
    foundation::DateFormatter formatter;
    formatter.setLocaleIdentifier(locale);
    formatter.setDateFormat(pattern);
    return formatter;
}

} // namespace

const foundation::DateFormatter& DateFormatters::apiResponse() {
    static const foundation::DateFormatter formatter =
        makeFormatter(QStringLiteral("yyyy-MM-dd'T'HH:mm:ssZZZZZ"), QStringLiteral("en_US_POSIX"));
    return formatter;
}

const foundation::DateFormatter& DateFormatters::profileApiResponse() {
    static const foundation::DateFormatter formatter = [] {
        foundation::DateFormatter made =
            makeFormatter(QStringLiteral("yyyy-MM-dd'T00:00:00Z'"), QLocale::system().name());
        made.setTimeZone(QTimeZone::systemTimeZone());
        return made;
    }();
    return formatter;
}

const foundation::DateFormatter& DateFormatters::longDate() {
    static const foundation::DateFormatter formatter =
        makeFormatter(dateStylePattern(QLocale::system().name(), true), QLocale::system().name());
    return formatter;
}

const foundation::DateFormatter& DateFormatters::monthDay() {
    // QLocale() is the application's default locale, which QLocale::setDefault can change, whereas
    // longDate and drawer follow the system's.
    static const foundation::DateFormatter formatter =
        makeFormatter(templatePattern(QStringLiteral("MMMMd"), QLocale().name()), QLocale().name());
    return formatter;
}

const foundation::DateFormatter& DateFormatters::drawer() {
    static const foundation::DateFormatter formatter =
        makeFormatter(dateStylePattern(QLocale::system().name(), false), QLocale::system().name());
    return formatter;
}

const foundation::DateFormatter& DateFormatters::monthYear() {
    static const foundation::DateFormatter formatter = makeFormatter(
        templatePattern(QStringLiteral("MMMMyyyy"), QLocale().name()), QLocale().name());
    return formatter;
}

QString DateFormatters::dateStylePattern(const QString& locale, bool longStyle) {
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(
        longStyle ? icu::DateFormat::kLong : icu::DateFormat::kMedium,
        icu::Locale(locale.toUtf8().constData())));
    // Only SimpleDateFormat can give out its pattern; the cast also yields null when ICU created
    // no format, so one fallback covers both cases.
    const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get());
    if (!simple)
        return longStyle ? QStringLiteral("MMMM d, y") : QStringLiteral("MMM d, y");
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return fromUnicode(pattern);
}

QString DateFormatters::templatePattern(const QString& skeleton, const QString& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale(locale.toUtf8().constData()),
                                                      status));
    // The skeleton is itself made of pattern letters, so it still works as a pattern, though
    // without the locale's order and separators.
    if (U_FAILURE(status) || !generator)
        return skeleton;
    // Puts the fields in the locale's order with its separators: "MMMMd" becomes "MMMM d" for
    // en_US and "d. MMMM" for de_DE.
    const icu::UnicodeString pattern = generator->getBestPattern(toUnicode(skeleton), status);
    return U_FAILURE(status) ? skeleton : fromUnicode(pattern);
}

} // namespace ferrolin
