// The build's own colours from custom JSON files, and the resource that ships with the build.
#include "Lib/ZRCustomProperties.h"

#include "Extensions/ColorPalette.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ferrolin;

// A colour that is absent, sits under an unknown key or has an unreadable component comes back as
// black, and so does each colour of a file that is missing, cut short or not an object.
TEST(ZRCustomPropertiesTest, ColoursOfTheFile) {
    const ui::Color black = ui::Color::black();
    struct Case {
        const char* json; // nullptr: no file
        ui::Color theme;
        ui::Color tag;
    };
    // Components are texts from 0 to 255, so "255" reads as 1.0, and a missing "a" gives alpha 0.
    // In the third case "theme" is not the key the theme colour is read from, and the numeric 255
    // spoils the whole tag colour.
    const std::vector<Case> cases = {
        {R"({"colors":{"feature_tag":{"r":"255","g":"0","b":"0","a":"255"}}})", black,
         ui::Color(1, 0, 0, 1)},
        {R"({"colors":{"onboarding_theme":{"r":"255","g":"255","b":"255"}}})",
         ui::Color(1, 1, 1, 0), black},
        {R"({"colors":{"theme":{"r":"255","g":"0","b":"0","a":"255"},
            "feature_tag":{"r":"255","g":"0","b":"0","a":255}}})",
         black, black},
        {R"({"colors":[1]})", black, black},
        {R"({})", black, black},
        {R"([{"colors":{}}])", black, black},
        {R"({"colors":)", black, black},
        {nullptr, black, black},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath(u"custom.json"_qs);
        // The path is the same for each case, so the last file has to go first; otherwise the
        // nullptr case would read its predecessor's JSON.
        QFile::remove(path);
        if (c.json) {
            // The inner scope closes the file, which flushes it before the properties read it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.json);
        }
        const ZRCustomProperties properties(path);
        const char* label = c.json ? c.json : "no file";
        EXPECT_EQ(properties.color(ZRCustomColorKey::theme), c.theme) << label;
        EXPECT_EQ(properties.color(ZRCustomColorKey::attribution_tag), c.tag) << label;
    }
}

TEST(ZRCustomPropertiesTest, TheBuildShipsItsColours) {
    const ZRCustomProperties& shared = ZRCustomProperties::shared();
    EXPECT_EQ(shared.customColors().size(), 2u);
    // Raw values are the JSON keys, which differ from the enumerator names.
    EXPECT_EQ(fromRawValue<ZRCustomColorKey>(u"feature_tag"_qs), ZRCustomColorKey::attribution_tag);
    EXPECT_FALSE(fromRawValue<ZRCustomColorKey>(u"theme"_qs));
}
