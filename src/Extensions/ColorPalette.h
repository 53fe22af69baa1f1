// The app's fixed colours and the colour constructors that every screen shares: the palette,
// the colour of a hex text, a colour from a dictionary of decimal components, the inverse of a
// colour, and the program's brand colours from their hex texts. Colours from packed 0xRRGGBB
// values are ui::Color::fromPacked.
#pragma once

#include "platform/ui/Color.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>

namespace ferrolin {

class ColorPalette {
public:
    ColorPalette() = delete;

    /// The opaque colour of a hex text ("#4A90E2", "4A90E2", "0x4A90E2"), read by
    /// HexString::unsignedValue; only the low 24 bits count, so a text without hexadecimal
    /// digits is black and "#11223344" is 0x223344.
    static ui::Color fromHex(QStringView hexString);
    /// The colour of the decimal texts under "r", "g", "b" and "a" (each 0 to 255, read with
    /// the current locale); a missing or unreadable value counts as 0, so no "a" is transparent.
    static ui::Color fromRGBA(const QHash<QString, QString>& components);
    /// (1 - red, 1 - green, 1 - blue) with the same alpha.
    static ui::Color rgbInverse(const ui::Color& color);
    /// The program's primary colour from its hex text; white when the program has none.
    static ui::Color programPrimaryColor(const std::optional<QString>& primaryColor);
    /// The program's secondary colour from its hex text; black when the program has none.
    static ui::Color programSecondaryColor(const std::optional<QString>& secondaryColor);

    static constexpr ui::Color defaultButtonTitle = ui::Color::fromPacked(0x428CE1);
    static constexpr ui::Color borderGray = ui::Color::fromPacked(0xE4E4E4);
    static constexpr ui::Color feedSpacer = ui::Color::fromPacked(0xE8E8E8);
    static constexpr ui::Color feedSpacerBorder = ui::Color::fromPacked(0xB5B5B5);
    static constexpr ui::Color darkSkyBlue = ui::Color::fromPacked(0x4A90E2);
    static constexpr ui::Color sharedBlue = ui::Color::fromPacked(0x4C86E6);
    static constexpr ui::Color featuredBlue = ui::Color::fromPacked(0x5281CC);
    static constexpr ui::Color imageBackgroundBlue = ui::Color::fromPacked(0xA7BBC3);
    static constexpr ui::Color drawerBlue = ui::Color::fromPacked(0x2281FF);
    static constexpr ui::Color followGreen = ui::Color::fromPacked(0x37B35C);
    static constexpr ui::Color errorRed = ui::Color::fromPacked(0xCD5C4E);
    static constexpr ui::Color successGreen = ui::Color::fromPacked(0x7ABB49);
    static constexpr ui::Color systemButtonBlue = ui::Color::fromPacked(0x448AFF);
    static constexpr ui::Color backgroundGray = ui::Color::fromPacked(0xE8E8E8);
    static constexpr ui::Color tabIconGray = ui::Color::fromPacked(0x141414);
    static constexpr ui::Color tabControllerNavigationBarBackgroundColor =
        ui::Color::fromPacked(0xF6F6F6);
    static constexpr ui::Color tabBarBody = ui::Color::fromPacked(0xE5E5E5);
    static constexpr ui::Color searchResultBackground = ui::Color::fromPacked(0x0BBCD6);
    static constexpr ui::Color assistantLandingViewBorderColor = ui::Color::fromPacked(0xEAEAEA);
    static constexpr ui::Color concreteGrayColor = ui::Color::fromPacked(0xF2F2F2);
    static constexpr ui::Color homePageBarNormalColor = ui::Color::fromPacked(0xAEB4BD);
    static constexpr ui::Color homePageBarSelectedColor = ui::Color::fromPacked(0xED174F);
};

} // namespace ferrolin
