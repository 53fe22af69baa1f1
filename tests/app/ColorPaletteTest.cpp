/*
 * Checks the path from hex text to colour: HexString::unsignedValue reads a number from the text,
 * and ColorPalette builds colours from such numbers, from dictionaries of component texts or by
 * inverting another colour. Most results go through rgba, which packs a colour into 32 bits with
 * alpha in the lowest byte, so 0x4A90E2 when opaque is expected as 0x4A90E2FF. The fixed palette
 * and the program colours with their fallbacks are checked the same way.
 */
#include "Extensions/ColorPalette.h"
#include "Extensions/HexString.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A colour's 8-bit red, green, blue and alpha as one value, for comparisons that read well.
quint32 rgba(const Color& color) {
    const Color rgb = color.toRgb();
    // The casts come before the shifts because a red of 128 or more, shifted by 24, does not fit a
    // signed int.
    return quint32(rgb.red()) << 24 | quint32(rgb.green()) << 16 | quint32(rgb.blue()) << 8 |
           quint32(rgb.alpha());
}

} // namespace

TEST(HexStringTest, ParsesHexColourTexts) {
    struct Case {
        const char* text;
        quint64 value;
    };
    // Leading # signs or a 0x prefix are skipped, and reading stops at the first character that is
    // not a hex digit. Text with no digits at the start, even just a leading space, gives 0, the
    // same value as black. Seventeen digits exceed 64 bits and give the maximum instead of
    // wrapping.
    const std::vector<Case> cases = {
        {"#4A90E2", 0x4A90E2},
        {"4A90E2", 0x4A90E2},
        {"0x4A90E2", 0x4A90E2},
        {"0X4a90e2", 0x4A90E2},
        {"##4A90E2", 0x4A90E2},
        {"#4a90e2 and more", 0x4A90E2},
        {" #4A90E2", 0},
        {"", 0},
        {"zz", 0},
        {"#", 0},
        {"0x", 0},
        {"#fff", 0xFFF},
        {"#11223344", 0x11223344},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {"12345678901234567", 0xFFFFFFFFFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexString::unsignedValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ColorPaletteTest, ColoursFromPackedValuesDictionariesAndInverses) {
    EXPECT_EQ(rgba(ColorPalette::fromRGB(0x4A90E2)), 0x4A90E2FFu);
    // Three digits are not doubled as in CSS: 0xFFF is read as 0x000FFF, so red is 0, green 0x0F
    // and blue 0xFF.
    EXPECT_EQ(rgba(ColorPalette::fromRGB(HexString::unsignedValue(u"#fff"))), 0x000FFFFFu);
    // Only the low 24 bits count: eight digits take green as red, and so on.
    EXPECT_EQ(rgba(ColorPalette::fromRGB(HexString::unsignedValue(u"#11223344"))), 0x223344FFu);
    // The overflowing text gives all ones, whose low 24 bits are white.
    EXPECT_EQ(rgba(ColorPalette::fromRGB(HexString::unsignedValue(u"12345678901234567"))),
              0xFFFFFFFFu);
    EXPECT_NEAR(ColorPalette::fromRGB(0xFFFFFF, 0.25).alphaF(), 0.25, 0.001);

    using Components = QHash<QString, QString>;
    // Without an "a" entry alpha is 0, so this red is fully transparent.
    EXPECT_EQ(rgba(ColorPalette::fromRGBA(
                  Components{{u"r"_qs, u"255"_qs}, {u"g"_qs, u"0"_qs}, {u"b"_qs, u"0"_qs}})),
              0xFF000000u);
    EXPECT_EQ(
        rgba(ColorPalette::fromRGBA(Components{
            {u"r"_qs, u"255"_qs}, {u"g"_qs, u"0"_qs}, {u"b"_qs, u"0"_qs}, {u"a"_qs, u"255"_qs}})),
        0xFF0000FFu);
    // Components are decimal, so "17" becomes 0x11. The unreadable "red" and the missing "b" both
    // count as 0.
    EXPECT_EQ(rgba(ColorPalette::fromRGBA(
                  Components{{u"r"_qs, u"red"_qs}, {u"g"_qs, u"17"_qs}, {u"a"_qs, u"255"_qs}})),
              0x001100FFu);

    EXPECT_EQ(rgba(ColorPalette::rgbInverse(Color(Qt::white))), 0x000000FFu);
    // Each channel becomes 255 minus itself, so 0x10 turns into 0xEF, while alpha stays at 128, or
    // 0x80.
    EXPECT_EQ(rgba(ColorPalette::rgbInverse(Color::fromRgb(0x10, 0x20, 0x30, 128))), 0xEFDFCF80u);
    EXPECT_EQ(rgba(ColorPalette::rgbInverse(Color())), 0x000000FFu);
}

TEST(ColorPaletteTest, PaletteAndProgramColours) {
    struct Case {
        // A reference, so the accessors must return objects that outlive the table; a colour
        // returned by value would be gone before the loop reads it.
        const Color& color;
        quint32 rgb;
    };
    const std::vector<Case> palette = {
        {ColorPalette::defaultButtonTitle(), 0x428CE1},
        {ColorPalette::borderGray(), 0xE4E4E4},
        {ColorPalette::feedSpacer(), 0xE8E8E8},
        {ColorPalette::feedSpacerBorder(), 0xB5B5B5},
        {ColorPalette::darkSkyBlue(), 0x4A90E2},
        {ColorPalette::sharedBlue(), 0x4C86E6},
        {ColorPalette::featuredBlue(), 0x5281CC},
        {ColorPalette::imageBackgroundBlue(), 0xA7BBC3},
        {ColorPalette::drawerBlue(), 0x2281FF},
        {ColorPalette::followGreen(), 0x37B35C},
        {ColorPalette::errorRed(), 0xCD5C4E},
        {ColorPalette::successGreen(), 0x7ABB49},
        {ColorPalette::systemButtonBlue(), 0x448AFF},
        {ColorPalette::backgroundGray(), 0xE8E8E8},
        {ColorPalette::tabIconGray(), 0x141414},
        {ColorPalette::tabControllerNavigationBarBackgroundColor(), 0xF6F6F6},
        {ColorPalette::tabBarBody(), 0xE5E5E5},
        {ColorPalette::searchResultBackground(), 0x0BBCD6},
        {ColorPalette::assistantLandingViewBorderColor(), 0xEAEAEA},
        {ColorPalette::concreteGrayColor(), 0xF2F2F2},
        {ColorPalette::homePageBarNormalColor(), 0xAEB4BD},
        {ColorPalette::homePageBarSelectedColor(), 0xED174F},
    };
    // The shift makes room for an alpha of 0xFF, so each entry must also be opaque: 0x428CE1 is
    // expected as 0x428CE1FF.
    for (const Case& c : palette)
        EXPECT_EQ(rgba(c.color), c.rgb << 8 | 0xFF) << std::hex << c.rgb;
    EXPECT_EQ(&ColorPalette::followGreen(), &ColorPalette::followGreen()); // created once

    // Without a text, the primary colour falls back to white and the secondary to black.
    EXPECT_EQ(rgba(ColorPalette::programPrimaryColor(std::nullopt)), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(ColorPalette::programSecondaryColor(std::nullopt)), 0x000000FFu);
    EXPECT_EQ(ColorPalette::programSecondaryColor(u"#ED174F"_qs),
              ColorPalette::homePageBarSelectedColor());
    // The white fallback is for an absent text only. This one is present but starts with no hex
    // digit, so it reads as 0 and gives black.
    EXPECT_EQ(rgba(ColorPalette::programPrimaryColor(u"not a colour"_qs)), 0x000000FFu);
}
