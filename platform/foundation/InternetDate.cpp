#include "platform/foundation/InternetDate.h"

namespace foundation {

namespace {

/// The value of the `count` decimal digits at `at`, or -1 when one is not an ASCII digit.
int digitsAt(QStringView text, qsizetype at, int count) {
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

/// Seconds east of UTC of "Z" or "+HH:MM"/"-HH:MM" at `at` to the end, or nothing.
std::optional<int> offsetAt(QStringView text, qsizetype at) {
    if (text.size() == at + 1)
        return text[at] == u'Z' ? std::optional<int>(0) : std::nullopt;
    const int hours = digitsAt(text, at + 1, 2);
    const int minutes = digitsAt(text, at + 4, 2);
    if ((text[at] != u'+' && text[at] != u'-') || text[at + 3] != u':' || hours < 0 || hours > 23 ||
        minutes < 0 || minutes > 59)
        return std::nullopt;
    return (hours * 60 + minutes) * 60 * (text[at] == u'-' ? -1 : 1);
}

} // namespace

std::optional<QDateTime> InternetDate::parse(QStringView text) {
    if ((text.size() != 20 && text.size() != 25) || text[4] != u'-' || text[7] != u'-' ||
        text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    if (year < 1583 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    const QDate date(year, digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const std::optional<int> offset = offsetAt(text, 19);
    if (!date.isValid() || !offset)
        return std::nullopt;
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC).addSecs(-*offset);
}

} // namespace foundation
