#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/InternetDate.h"

#include <QLocale>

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

} // namespace

struct DateFormatter::Engine {
    std::unique_ptr<icu::SimpleDateFormat> format; // null when the pattern or locale is unusable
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
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(localeIdentifier_.toUtf8().constData());
    auto format = std::make_unique<icu::SimpleDateFormat>(toUnicode(dateFormat_), locale, status);
    if (U_FAILURE(status))
        return engine_.get();
    format->adoptTimeZone(makeTimeZone(timeZone_));
    // Not lenient, as the platform's formatter: fields must be in range, and neither white
    // space nor digits stand in for what the pattern asks.
    format->setLenient(false);
    engine_->format = std::move(format);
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
    icu::ParsePosition position(0);
    const UDate parsed = current->format->parse(toUnicode(text), position);
    // Only a match of the whole text counts.
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.size())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(parsed), Qt::UTC);
}

} // namespace foundation
