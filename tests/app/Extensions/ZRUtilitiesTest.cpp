/*
 * Checks the small shared utilities of ZRUtilities: the rotating placeholder colours, the user
 * agent text and the layout of inline text and images. Two of them keep state for the whole
 * process, namely the position in the colour cycle and the source of the web engine's user agent.
 * The tests therefore either work from an unknown starting point or put the state back. The user
 * agent is tested first through the overload that takes all its parts as arguments, then through
 * the one that gathers them itself.
 */
#include "Extensions/ZRUtilities.h"

#include <QVariantMap>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace ferrolin;

namespace {

// Packs a colour into one number, with red in the highest byte and alpha in the lowest. Fractions
// such as 0.95 are rounded to 8 bits first, so colours can be compared exactly and counted in a
// set.
quint32 packedRgba(const ui::Color& color) {
    const QColor rgb = color.toQColor().toRgb();
    return quint32(rgb.red()) << 24 | quint32(rgb.green()) << 16 | quint32(rgb.blue()) << 8 |
           quint32(rgb.alpha());
}

} // namespace

TEST(ZRUtilitiesTest, PlaceholderColoursCycleThroughEight) {
    // Other tests of the process may have taken colours before: the cycle is checked from
    // wherever it stands.
    std::vector<quint32> handedOut;
    for (int i = 0; i < 16; ++i)
        handedOut.push_back(packedRgba(ZRUtilities::backgroundCellColor()));
    // Sixteen colours are two full turns. The known colour is looked for in the first eight only,
    // so it sits at index 7 at most and first + 7 reaches index 14, still inside the list.
    const auto first = std::find(handedOut.begin(), handedOut.begin() + 8,
                                 packedRgba(ui::Color(0.95, 0.81, 0.31)));
    // Has to stop the test, because the next lines read at offsets from the position found.
    ASSERT_NE(first, handedOut.begin() + 8);
    EXPECT_EQ(*(first + 1), packedRgba(ui::Color(0.15, 0.55, 0.76)));
    EXPECT_EQ(*(first + 7), packedRgba(ui::Color(0.95, 0.61, 0.17)));
    EXPECT_EQ(handedOut[8], handedOut[0]);
    // Together with the repeat at index 8, eight distinct values show that no colour is used twice
    // within a turn.
    EXPECT_EQ(std::set<quint32>(handedOut.begin(), handedOut.end()).size(), 8u);
}

TEST(ZRUtilitiesTest, UserAgentJoinsTheWebAndTheApplicationParts) {
    const QString web = u"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36"_qs;
    const QVariantMap info = {{u"CFBundleExecutable"_qs, u"ferrolin"_qs},
                              {u"CFBundleIdentifier"_qs, u"com.example.ferrolin"_qs},
                              {u"CFBundleShortVersionString"_qs, u"3.6.3"_qs},
                              {u"CFBundleVersion"_qs, u"412"_qs}};
    QVariantMap noShortVersion = info;
    noShortVersion.remove(u"CFBundleShortVersionString"_qs);
    QVariantMap noExecutable = info;
    noExecutable.insert(u"CFBundleExecutable"_qs, 7); // not a text
    QVariantMap noVersion = info;
    noVersion.remove(u"CFBundleShortVersionString"_qs);
    noVersion.remove(u"CFBundleVersion"_qs);

    struct Case {
        std::optional<QString> web;
        QVariantMap info;
        double scale;
        QString expected;
    };
    // The short version is preferred and the bundle version steps in for it; an executable name
    // that isn't text gives way to the identifier. With no version at all the application part is
    // left out. Without a web part the Safari token goes too, but the joining space stays, so the
    // last result is a single space. The scale always has two decimals.
    const std::vector<Case> cases = {
        {web, info, 3, web + u" Safari/604.1 ferrolin/3.6.3 (iPhone; iOS 12.1; Scale/3.00)"_qs},
        {web, noShortVersion, 2,
         web + u" Safari/604.1 ferrolin/412 (iPhone; iOS 12.1; Scale/2.00)"_qs},
        {std::nullopt, noExecutable, 1.5,
         u" com.example.ferrolin/3.6.3 (iPhone; iOS 12.1; Scale/1.50)"_qs},
        {web, noVersion, 2, web + u" Safari/604.1 "_qs},
        {std::nullopt, {}, 2, u" "_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZRUtilities::userAgentString(c.web, c.info, u"iPhone"_qs, u"12.1"_qs, c.scale),
                  c.expected);
    }
}

TEST(ZRUtilitiesTest, UserAgentOfThisProgramTakesTheWebEnginesDefault) {
    ZRUtilities::setWebUserAgentSource([] { return std::optional<QString>(u"Engine/1.0"_qs); });
    const QString agent = ZRUtilities::userAgentString();
    // Clears the source for the whole process before anything is checked. With no source there is
    // no web part, so the text then starts with the joining space.
    ZRUtilities::setWebUserAgentSource({});
    EXPECT_TRUE(agent.startsWith(u"Engine/1.0 Safari/604.1 "_qs)) << agent.toStdString();
    EXPECT_TRUE(ZRUtilities::userAgentString().startsWith(u' '));
}

TEST(ZRUtilitiesTest, DotSeparatorAndInlineImageBounds) {
    EXPECT_EQ(ZRUtilities::dotText(), QString::fromUtf8(" · "));
    // The image is placed by its vertical offset alone, and x stays 0. The expected -3 agrees with
    // (14 - 4 - 16) / 2.
    EXPECT_EQ(ZRUtilities::inlineImageBounds(QSizeF(16, 16), 14, -4, 0), QRectF(0, -3, 16, 16));
    // The offset counts half: 2 points move the image up by 1.
    EXPECT_EQ(ZRUtilities::inlineImageBounds(QSizeF(16, 16), 14, -4, 2), QRectF(0, -2, 16, 16));
}
