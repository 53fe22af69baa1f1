#include "Extensions/ColorPalette.h"

#include "Extensions/HexString.h"

#include <QLocale>

namespace ferrolin {

namespace {

Color fromComponents(int red, int green, int blue) {
    return Color::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0));
}

Color fromWhiteLevel(int white) {
    return fromComponents(white, white, white);
}

} // namespace

Color ColorPalette::fromRGB(quint64 rgb, double alpha) {
    return Color::fromRgbF(float(((rgb >> 16) & 0xFF) / 255.0), float(((rgb >> 8) & 0xFF) / 255.0),
                           float((rgb & 0xFF) / 255.0), float(alpha));
}

Color ColorPalette::fromRGBA(const QHash<QString, QString>& components) {
    const QLocale locale;
    auto component = [&](const char* key) {
        bool ok = false;
        const double value = locale.toDouble(components.value(QString::fromLatin1(key)), &ok);
        return ok ? value / 255.0 : 0.0;
    };
    return Color::fromRgbF(float(component("r")), float(component("g")), float(component("b")),
                           float(component("a")));
}

Color ColorPalette::rgbInverse(const Color& color) {
    if (!color.isValid())
        return Color::fromRgbF(0, 0, 0, 1);
    const Color rgb = color.toRgb();
    return Color::fromRgbF(1 - rgb.redF(), 1 - rgb.greenF(), 1 - rgb.blueF(), rgb.alphaF());
}

Color ColorPalette::programPrimaryColor(const std::optional<QString>& primaryColor) {
    return fromRGB(HexString::unsignedValue(primaryColor.value_or(QStringLiteral("0xffffff"))));
}

Color ColorPalette::programSecondaryColor(const std::optional<QString>& secondaryColor) {
    return fromRGB(HexString::unsignedValue(secondaryColor.value_or(QStringLiteral("0x000000"))));
}

const Color& ColorPalette::defaultButtonTitle() {
    static const Color color = fromComponents(66, 140, 225);
    return color;
}

const Color& ColorPalette::borderGray() {
    static const Color color = fromWhiteLevel(228);
    return color;
}

const Color& ColorPalette::feedSpacer() {
    static const Color color = fromWhiteLevel(232);
    return color;
}

const Color& ColorPalette::feedSpacerBorder() {
    static const Color color = fromWhiteLevel(181);
    return color;
}

const Color& ColorPalette::darkSkyBlue() {
    static const Color color = fromComponents(74, 144, 226);
    return color;
}

const Color& ColorPalette::sharedBlue() {
    static const Color color = fromComponents(76, 134, 230);
    return color;
}

const Color& ColorPalette::featuredBlue() {
    static const Color color = fromComponents(82, 129, 204);
    return color;
}

const Color& ColorPalette::imageBackgroundBlue() {
    static const Color color = fromComponents(167, 187, 195);
    return color;
}

const Color& ColorPalette::drawerBlue() {
    static const Color color = fromComponents(34, 129, 255);
    return color;
}

const Color& ColorPalette::followGreen() {
    static const Color color = fromComponents(55, 179, 92);
    return color;
}

const Color& ColorPalette::errorRed() {
    static const Color color = fromComponents(205, 92, 78);
    return color;
}

const Color& ColorPalette::successGreen() {
    static const Color color = fromComponents(122, 187, 73);
    return color;
}

const Color& ColorPalette::systemButtonBlue() {
    static const Color color = fromComponents(68, 138, 255);
    return color;
}

const Color& ColorPalette::backgroundGray() {
    static const Color color = fromComponents(232, 232, 232);
    return color;
}

const Color& ColorPalette::tabIconGray() {
    static const Color color = fromComponents(20, 20, 20);
    return color;
}

const Color& ColorPalette::tabControllerNavigationBarBackgroundColor() {
    static const Color color = fromComponents(246, 246, 246);
    return color;
}

const Color& ColorPalette::tabBarBody() {
    static const Color color = fromWhiteLevel(229);
    return color;
}

const Color& ColorPalette::searchResultBackground() {
    static const Color color = fromComponents(11, 188, 214);
    return color;
}

const Color& ColorPalette::assistantLandingViewBorderColor() {
    static const Color color = fromComponents(234, 234, 234);
    return color;
}

const Color& ColorPalette::concreteGrayColor() {
    static const Color color = fromComponents(242, 242, 242);
    return color;
}

const Color& ColorPalette::homePageBarNormalColor() {
    static const Color color = fromComponents(174, 180, 189);
    return color;
}

const Color& ColorPalette::homePageBarSelectedColor() {
    static const Color color = fromComponents(237, 23, 79);
    return color;
}

} // namespace ferrolin
