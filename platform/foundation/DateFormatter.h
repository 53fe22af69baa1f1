// Turns dates into text and back with ICU date patterns ("yyyy-MM-dd'T'HH:mm:ssZZZZZ"),
// a locale and a time zone, the way the platform's date formatter does.
//
// Parsing is strict: the whole text must be what the pattern writes for some date (no text cut
// short inside a field or a fixed part, no trailing characters, no other separators, no more or
// fewer digits than the pattern writes, no out-of-range fields); otherwise there is no date. A
// zone field that writes "Z" for UTC also reads "+00:00". One formatter may be used from
// several threads at once.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <mutex>
#include <optional>

namespace foundation {

class DateFormatter {
public:
    /// A formatter with an empty pattern, the system's locale and the system's time zone.
    DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    ~DateFormatter();

    QString dateFormat() const { return dateFormat_; }
    /// An ICU date pattern, e.g. "yyyy-MM-dd'T'HH:mm:ssZZZZZ".
    void setDateFormat(const QString& pattern);

    QString localeIdentifier() const { return localeIdentifier_; }
    /// A locale identifier such as "en_US_POSIX" (fixed English, Gregorian, ASCII digits).
    void setLocaleIdentifier(const QString& identifier);

    QTimeZone timeZone() const { return timeZone_; }
    /// The zone in which dates are written, and in which text without a zone is read.
    void setTimeZone(const QTimeZone& zone);

    /// `date` written with the pattern; empty for an invalid date or an unusable pattern.
    QString string(const QDateTime& date) const;
    /// The date that the whole of `text` denotes (in UTC), or nothing.
    std::optional<QDateTime> date(const QString& text) const;

private:
    struct Engine;
    Engine* engine() const; // built on first use after a change; call with mutex_ held

    QString dateFormat_;
    QString localeIdentifier_;
    QTimeZone timeZone_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Engine> engine_;
};

} // namespace foundation
