// The app's fixed colours and the colour constructors that every screen shares: the palette,
// a colour from a packed 0xRRGGBB value, a colour from a dictionary of decimal components, the
// inverse of a colour, and the program's brand colours from their hex texts.
//
// Palette colours are created once, on first use, and shared for the life of the process.
// Grey colours (given by one white level) are the RGB colour of three equal components.
#pragma once

#include "Extensions/Color.h"

#include <QHash>
#include <QString>
#include <optional>

namespace ferrolin {

class ColorPalette {
public:
    ColorPalette() = delete;

    /// Red, green and blue from bits 16-23, 8-15 and 0-7 of `rgb` (higher bits are ignored),
    /// each divided by 255.
    static Color fromRGB(quint64 rgb, double alpha = 1.0);
    /// The colour of the decimal texts under "r", "g", "b" and "a" (each 0 to 255, read with
    /// the current locale); a missing or unreadable value counts as 0, so no "a" is transparent.
    static Color fromRGBA(const QHash<QString, QString>& components);
    /// (1 - red, 1 - green, 1 - blue) with the same alpha; opaque black for an invalid colour.
    static Color rgbInverse(const Color& color);
    /// The program's primary colour from its hex text; white when the program has none.
    static Color programPrimaryColor(const std::optional<QString>& primaryColor);
    /// The program's secondary colour from its hex text; black when the program has none.
    static Color programSecondaryColor(const std::optional<QString>& secondaryColor);

    /// #428CE1
    static const Color& defaultButtonTitle();
    /// #E4E4E4
    static const Color& borderGray();
    /// #E8E8E8
    static const Color& feedSpacer();
    /// #B5B5B5
    static const Color& feedSpacerBorder();
    /// #4A90E2
    static const Color& darkSkyBlue();
    /// #4C86E6
    static const Color& sharedBlue();
    /// #5281CC
    static const Color& featuredBlue();
    /// #A7BBC3
    static const Color& imageBackgroundBlue();
    /// #2281FF
    static const Color& drawerBlue();
    /// #37B35C
    static const Color& followGreen();
    /// #CD5C4E
    static const Color& errorRed();
    /// #7ABB49
    static const Color& successGreen();
    /// #448AFF
    static const Color& systemButtonBlue();
    /// #E8E8E8
    static const Color& backgroundGray();
    /// #141414
    static const Color& tabIconGray();
    /// #F6F6F6
    static const Color& tabControllerNavigationBarBackgroundColor();
    /// #E5E5E5
    static const Color& tabBarBody();
    /// #0BBCD6
    static const Color& searchResultBackground();
    /// #EAEAEA
    static const Color& assistantLandingViewBorderColor();
    /// #F2F2F2
    static const Color& concreteGrayColor();
    /// #AEB4BD
    static const Color& homePageBarNormalColor();
    /// #ED174F
    static const Color& homePageBarSelectedColor();
};

} // namespace ferrolin
