/*
 * Checks the way from a hex text to a colour: HexString turns the text into a number, and
 * ColorPalette uses its low 24 bits as red, green and blue with full alpha. Colours made from
 * dictionaries, inverses and program settings are covered too. The comparisons mostly go through
 * one packed value, written as red, green, blue, alpha.
 */
#include "Extensions/ColorPalette.h"
#include "Extensions/HexString.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A colour's 8-bit red, green, blue and alpha as one value, for comparisons that read well.
quint32 rgba(const ui::Color& color) {
    const QColor rgb = color.toQColor().toRgb();
    return quint32(rgb.red()) << 24 | quint32(rgb.green()) << 16 | quint32(rgb.blue()) << 8 |
           quint32(rgb.alpha());
}

} // namespace

TEST(HexStringTest, ParsesHexColourTexts) {
    struct Case {
        const char* text;
        quint64 value;
    };
    // Leading # signs or a 0x are skipped and reading stops at the first character that is no hex
    // digit, so a leading space gives 0. Seventeen digits exceed 64 bits and give the largest
    // value.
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

TEST(ColorPaletteTest, ColoursOfHexTexts) {
    struct Case {
        const char* text;
        quint32 rgba;
    };
    // Three digits are not a short form: "#fff" is the number 0x000FFF, hence red 0, green 0x0F
    // and blue 0xFF.
    const std::vector<Case> cases = {
        {"#4A90E2", 0x4A90E2FF},
        {"4a90e2", 0x4A90E2FF},
        {"0x4A90E2", 0x4A90E2FF},
        {"#fff", 0x000FFFFF},
        // Only the low 24 bits count: eight digits take green as red, and so on.
        {"#11223344", 0x223344FF},
        {"12345678901234567", 0xFFFFFFFF},
        // Texts it refuses are black, never an error.
        {"", 0x000000FF},
        {"zz", 0x000000FF},
        {" #4A90E2", 0x000000FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgba(ColorPalette::fromHex(QString::fromUtf8(c.text))), c.rgba) << c.text;
}

TEST(ColorPaletteTest, ColoursFromPackedValuesDictionariesAndInverses) {
    EXPECT_EQ(rgba(ui::Color::fromPacked(0x4A90E2)), 0x4A90E2FFu);
    EXPECT_NEAR(ui::Color::fromPacked(0xFFFFFF, 0.25).alpha(), 0.25, 0.001);

    using Components = QHash<QString, QString>;
    // Without an "a" entry the alpha is 0, not opaque.
    EXPECT_EQ(rgba(ColorPalette::fromRGBA(
                  Components{{u"r"_qs, u"255"_qs}, {u"g"_qs, u"0"_qs}, {u"b"_qs, u"0"_qs}})),
              0xFF000000u);
    EXPECT_EQ(
        rgba(ColorPalette::fromRGBA(Components{
            {u"r"_qs, u"255"_qs}, {u"g"_qs, u"0"_qs}, {u"b"_qs, u"0"_qs}, {u"a"_qs, u"255"_qs}})),
        0xFF0000FFu);
    // "red" is no number and "b" is missing, so both count as 0; the decimal 17 is 0x11.
    EXPECT_EQ(rgba(ColorPalette::fromRGBA(
                  Components{{u"r"_qs, u"red"_qs}, {u"g"_qs, u"17"_qs}, {u"a"_qs, u"255"_qs}})),
              0x001100FFu);

    EXPECT_EQ(rgba(ColorPalette::rgbInverse(ui::Color::whiteColor())), 0x000000FFu);
    // Each colour channel is taken from 255, so 0x10 becomes 0xEF, while the alpha of 128 stays
    // 0x80.
    EXPECT_EQ(rgba(ColorPalette::rgbInverse(ui::Color::rgb255(0x10, 0x20, 0x30, 128 / 255.0))),
              0xEFDFCF80u);
}

TEST(ColorPaletteTest, ProgramColours) {
    EXPECT_EQ(rgba(ColorPalette::programPrimaryColor(std::nullopt)), 0xFFFFFFFFu);
    EXPECT_EQ(rgba(ColorPalette::programSecondaryColor(std::nullopt)), 0x000000FFu);
    EXPECT_EQ(ColorPalette::programSecondaryColor(u"#ED174F"_qs),
              ColorPalette::homePageBarSelectedColor);
    // The white default is for a missing text; an unreadable one gives black.
    EXPECT_EQ(rgba(ColorPalette::programPrimaryColor(u"not a colour"_qs)), 0x000000FFu);
}
