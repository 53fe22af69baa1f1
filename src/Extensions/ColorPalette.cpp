/*
 * Turns texts and existing colours into new colours, with the two brand colours passing through
 * fromHex even for their defaults.
 */
#include "Extensions/ColorPalette.h"

#include "Extensions/HexString.h"

#include <QLocale>

namespace ferrolin {

ui::Color ColorPalette::fromHex(QStringView hexString) {
    return ui::Color::fromPacked(HexString::unsignedValue(hexString));
}

ui::Color ColorPalette::fromRGBA(const QHash<QString, QString>& components) {
    const QLocale locale;
    auto component = [&](const char* key) {
        bool ok = false;
        const double value = locale.toDouble(components.value(QString::fromLatin1(key)), &ok);
        // A missing key gives an empty text, which does not parse and so counts as 0.0 like any
        // other unreadable one; "51" becomes 0.2.
        return ok ? value / 255.0 : 0.0;
    };
    return ui::Color(component("r"), component("g"), component("b"), component("a"));
}

ui::Color ColorPalette::rgbInverse(const ui::Color& color) {
    return ui::Color(1 - color.red(), 1 - color.green(), 1 - color.blue(), color.alpha());
}

ui::Color ColorPalette::programPrimaryColor(const std::optional<QString>& primaryColor) {
    return fromHex(primaryColor.value_or(QStringLiteral("0xffffff")));
}

ui::Color ColorPalette::programSecondaryColor(const std::optional<QString>& secondaryColor) {
    return fromHex(secondaryColor.value_or(QStringLiteral("0x000000")));
}

} // namespace ferrolin
