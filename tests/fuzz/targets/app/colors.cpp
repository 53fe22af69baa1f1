// Colour texts: hex colours of the theme and of programs, and decimal components. A parsed
// hex colour written back as hex parses to the same colour.
#include "Extensions/ColorPalette.h"
#include "Extensions/HexString.h"
#include "platform/ui/Color.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QHash>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const ui::Color color = ferrolin::ColorPalette::fromHex(text);
    const QString hex = QStringLiteral("#%1%2%3")
                            .arg(qRound(color.red() * 255), 2, 16, QLatin1Char('0'))
                            .arg(qRound(color.green() * 255), 2, 16, QLatin1Char('0'))
                            .arg(qRound(color.blue() * 255), 2, 16, QLatin1Char('0'));
    fuzz::check(ferrolin::ColorPalette::fromHex(hex) == color, "a colour reads back from its hex");
    const quint64 value = ferrolin::HexString::unsignedValue(text);
    fuzz::check(ferrolin::HexString::unsignedValue(QString::number(value, 16)) == value,
                "a hex value reads back from its digits");
    ferrolin::ColorPalette::programPrimaryColor(text);
    ferrolin::ColorPalette::programSecondaryColor(text);
    // Decimal components, one per line: r, g, b, a.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, QString> components;
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4 && i < lines.size(); ++i)
        components.insert(QString::fromLatin1(names[i]), lines[i]);
    ferrolin::ColorPalette::rgbInverse(ferrolin::ColorPalette::fromRGBA(components));
    return 0;
}
