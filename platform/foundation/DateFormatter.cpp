#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/InternetDate.h"

#include <QLocale>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace foundation {

namespace {

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromUnicode(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::TimeZone* makeTimeZone(const QTimeZone& zone) {
    if (!zone.isValid())
        return icu::TimeZone::createDefault();
    const icu::UnicodeString id = toUnicode(QString::fromUtf8(zone.id()));
    icu::TimeZone* known = icu::TimeZone::createTimeZone(id);
    if (*known != icu::TimeZone::getUnknown())
        return known;
    delete known;
    // A zone ICU does not name (e.g. a fixed offset such as "UTC+02:00") keeps its offset.
    return new icu::SimpleTimeZone(zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) * 1000, id);
}

// `pattern` with every ISO 8601 zone field that writes "Z" for UTC turned into the one that
// writes "+00:00" instead (X -> x, ZZZZZ -> xxxxx); quoted text stays as it is. Empty when the
// pattern has no such field.
QString withNumericUtcOffset(const QString& pattern) {
    QString result;
    bool changed = false;
    bool quoted = false;
    for (qsizetype at = 0; at < pattern.size();) {
        const QChar letter = pattern.at(at);
        qsizetype run = 1;
        while (at + run < pattern.size() && pattern.at(at + run) == letter)
            ++run;
        if (letter == u'\'')
            quoted = run % 2 ? !quoted : quoted;
        if (!quoted && (letter == u'X' || (letter == u'Z' && run == 5))) {
            result += QString(run, u'x');
            changed = true;
        } else {
            result += pattern.mid(at, run);
        }
        at += run;
    }
    return changed ? result : QString();
}

std::unique_ptr<icu::SimpleDateFormat> makeFormat(const QString& pattern, const icu::Locale& locale,
                                                  const QTimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
    if (U_FAILURE(status))
        return nullptr;
    format->adoptTimeZone(makeTimeZone(zone));
    // Not lenient, as the platform's formatter: fields must be in range, and neither white
    // space, digits nor part of a fixed text stand in for what the pattern asks.
    format->setLenient(false);
    for (const UDateFormatBooleanAttribute leniency :
         {UDAT_PARSE_ALLOW_WHITESPACE, UDAT_PARSE_ALLOW_NUMERIC, UDAT_PARSE_PARTIAL_LITERAL_MATCH,
          UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH})
        format->setBooleanAttribute(leniency, false, status);
    return U_FAILURE(status) ? nullptr : std::move(format);
}

} // namespace

struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format; // null when the pattern or locale is unusable
    // The same pattern writing UTC as "+00:00", which reading accepts as well as "Z"; null when
    // the pattern writes no "Z".
    std::unique_ptr<icu::SimpleDateFormat> numericUtcFormat;
};

DateFormatter::DateFormatter()
    : localeIdentifier_(QLocale::system().name()), timeZone_(QTimeZone::systemTimeZone()) {}

DateFormatter::DateFormatter(const DateFormatter& other)
    : dateFormat_(other.dateFormat_), localeIdentifier_(other.localeIdentifier_),
      timeZone_(other.timeZone_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        std::lock_guard lock(mutex_);
        dateFormat_ = other.dateFormat_;
        localeIdentifier_ = other.localeIdentifier_;
        timeZone_ = other.timeZone_;
        engine_.reset();
    }
    return *this;
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(const QString& pattern) {
    std::lock_guard lock(mutex_);
    dateFormat_ = pattern;
    engine_.reset();
}

void DateFormatter::setLocaleIdentifier(const QString& identifier) {
    std::lock_guard lock(mutex_);
    localeIdentifier_ = identifier;
    engine_.reset();
}

void DateFormatter::setTimeZone(const QTimeZone& zone) {
    std::lock_guard lock(mutex_);
    timeZone_ = zone;
    engine_.reset();
}

DateFormatter::Engine* DateFormatter::engine() const {
    if (engine_)
        return engine_.get();
    engine_ = std::make_unique<Engine>();
    const icu::Locale locale(localeIdentifier_.toUtf8().constData());
    engine_->format = makeFormat(dateFormat_, locale, timeZone_);
    const QString numericUtc = withNumericUtcOffset(dateFormat_);
    if (engine_->format && !numericUtc.isEmpty())
        engine_->numericUtcFormat = makeFormat(numericUtc, locale, timeZone_);
    return engine_.get();
}

QString DateFormatter::string(const QDateTime& date) const {
    if (!date.isValid())
        return {};
    std::lock_guard lock(mutex_);
    const Engine* current = engine();
    if (!current->format)
        return {};
    icu::UnicodeString text;
    current->format->format(static_cast<UDate>(date.toMSecsSinceEpoch()), text);
    return fromUnicode(text);
}

std::optional<QDateTime> DateFormatter::date(const QString& text) const {
    // Empty text never parses; answering before ICU's engine is built keeps an absent date
    // from loading ICU's calendar and data.
    if (text.isEmpty())
        return std::nullopt;
    std::lock_guard lock(mutex_);
    // The service's pattern in the fixed English locale: its common shape is read directly,
    // to the same instant as ICU's parse.
    if (dateFormat_ == u"yyyy-MM-dd'T'HH:mm:ssZZZZZ" && localeIdentifier_ == u"en_US_POSIX") {
        if (std::optional<QDateTime> plain = InternetDate::parse(text))
            return plain;
    }
    const Engine* current = engine();
    if (!current->format)
        return std::nullopt;
    const icu::UnicodeString unicodeText = toUnicode(text);
    const std::unique_ptr<icu::Calendar> calendar(current->format->getCalendar()->clone());
    calendar->clear(); // what the pattern leaves out is that of 1970-01-01 00:00:00.000
    icu::ParsePosition position(0);
    current->format->parse(unicodeText, *calendar, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.size())
        return std::nullopt;
    // Even strict, ICU takes a text that stops inside a fixed part of the pattern, a field with
    // fewer or more digits than the pattern writes, or leading white space. Only a text that is
    // the pattern's own writing of the date read (in the zone the text names) counts.
    const auto writes = [&](const icu::SimpleDateFormat& format) {
        icu::UnicodeString written;
        icu::FieldPosition ignored;
        format.format(*calendar, written, ignored);
        // "-00:00" (UTC, the local offset not known, as internet dates have it) reads as
        // "+00:00" does.
        const icu::UnicodeString plusZero(u"+00:00"), minusZero(u"-00:00");
        const int32_t zero = written.lastIndexOf(plusZero);
        if (zero >= 0 && unicodeText.compare(zero, minusZero.length(), minusZero) == 0)
            written.setCharAt(zero, u'-');
        return written == unicodeText;
    };
    if (!writes(*current->format) &&
        !(current->numericUtcFormat && writes(*current->numericUtcFormat)))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UDate parsed = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(parsed), Qt::UTC);
}

} // namespace foundation
