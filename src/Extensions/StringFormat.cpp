/*
 * Scans the format once from left to right, copying plain text and replacing each placeholder it
 * can parse. Inserted arguments are not scanned again, so a "%" inside an argument stays as it is.
 * After a "%" that starts no placeholder, scanning resumes at the very next character.
 */
#include "Extensions/StringFormat.h"

namespace ferrolin {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Skips a length modifier ("l", "ll", "q", "z", "h", "hh") at `position`; returns whether
// there was one.
bool skipLengthModifier(QStringView format, qsizetype& position) {
    // At most two of "l" and "h" are taken, so in "%llld" the third "l" is read as the conversion
    // and the percent sign stays literal.
    const qsizetype start = position;
    while (position < format.size() && position - start < 2 &&
           (format[position] == u'l' || format[position] == u'h'))
        ++position;
    if (position == start && position < format.size() &&
        (format[position] == u'q' || format[position] == u'z'))
        ++position;
    return position != start;
}

} // namespace

QString StringFormat::format(QStringView format, const QList<Argument>& arguments,
                             const QLocale& locale) {
    QString result;
    result.reserve(format.size());
    qsizetype nextSequential = 0;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != u'%') {
            result.append(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            result.append(u'%');
            i += 2;
            continue;
        }

        // Parse "%[n$][length]conversion"; anything else is a literal percent sign.
        qsizetype position = i + 1;
        std::optional<qsizetype> explicitIndex;
        qsizetype digitsEnd = position;
        while (digitsEnd < format.size() && isDigit(format[digitsEnd]) && digitsEnd - position < 3)
            ++digitsEnd;
        if (digitsEnd > position && digitsEnd < format.size() && format[digitsEnd] == u'$') {
            const int n = format.sliced(position, digitsEnd - position).toInt();
            // For "%0$d" the position stays on the "0", which is no conversion, so the percent
            // sign is copied literally.
            if (n >= 1) {
                explicitIndex = n - 1;
                position = digitsEnd + 1;
            }
        }
        const bool hasLength = skipLengthModifier(format, position);
        // At the end of the text the null character matches no conversion, so a trailing "%" is
        // kept.
        const QChar conversion = position < format.size() ? format[position] : QChar();
        const bool isText = conversion == u'@' && !hasLength;
        const bool isInteger = conversion == u'd' || conversion == u'i' || conversion == u'u';
        if (!isText && !isInteger) {
            result.append(u'%');
            ++i;
            continue;
        }

        const qsizetype end = position + 1;
        // Positional placeholders do not advance the sequence: in "%2$@ %@" the first takes
        // argument 1 and the second argument 0, counted from 0.
        const qsizetype index = explicitIndex ? *explicitIndex : nextSequential++;
        if (index < arguments.size())
            result.append(text(arguments[index], conversion, locale));
        else
            result.append(format.sliced(i, end - i));
        i = end;
    }
    return result;
}

QString StringFormat::text(const Argument& argument, QChar conversion, const QLocale& locale) {
    // A text is returned whatever the conversion, which also ensures that std::get below finds an
    // integer and cannot throw.
    if (const QString* text = std::get_if<QString>(&argument))
        return *text;
    const qint64 value = std::get<qint64>(argument);
    if (conversion == u'@')
        return QString::number(value);
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    // The cast reinterprets negative values, so -1 is written as 18446744073709551615.
    if (conversion == u'u')
        return numbers.toString(static_cast<qulonglong>(value));
    return numbers.toString(value);
}

} // namespace ferrolin
