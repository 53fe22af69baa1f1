/*
 * Picks the largest fitting unit for a byte count and writes the number in the system's locale,
 * with the unit names in English.
 */
#include "Extensions/ByteCountFormatter.h"

#include <QLocale>

namespace ferrolin {

QString ByteCountFormatter::string(qint64 bytes, CountStyle style) {
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    if (bytes == 1)
        return QStringLiteral("1 byte");
    const double unit = style == CountStyle::binary ? 1024 : 1000;
    if (bytes < unit)
        return QStringLiteral("%1 bytes").arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / unit;
    int index = 0;
    // In binary style 1,536,000 bytes start as 1500 KB, and one more division gives 1.46, shown as
    // "1.5 MB". TB is the last unit, so larger values stay there.
    while (value >= unit && index < 3) {
        value /= unit;
        ++index;
    }
    // Kilobytes are whole; larger units show one decimal below 100, as the platform does.
    const int decimals = index == 0 || value >= 100 ? 0 : 1;
    QString number = QLocale::system().toString(value, 'f', decimals);
    // Drops a zero decimal: "2.0" becomes "2".
    if (decimals && number.endsWith(QLatin1String("0")))
        number = QLocale::system().toString(value, 'f', 0);
    return number + QLatin1Char(' ') + QLatin1String(units[index]);
}

} // namespace ferrolin
