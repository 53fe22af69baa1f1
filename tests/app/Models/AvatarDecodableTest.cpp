// The source avatar of a content item: a colour that never fails it, and a strict image URL.
#include "Models/AvatarDecodable.h"
#include "API/ZRJSONDecoder.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ferrolin;

// A missing, null or non-text colour gives the fallback 0xa7bbc3. A text is always taken as a
// colour: the leading "#" is optional, and "red", which is no hex number, gives 0, black. The URL
// may be absent or null, but an empty text or a number fails the whole avatar.
TEST(AvatarDecodableTest, ColourFallsBackOnlyWhenItIsNoText) {
    struct Case {
        const char* json;
        std::optional<quint64> color; // 0xRRGGBB; nothing: the avatar fails
        std::optional<QUrl> url = std::nullopt;
    };
    const std::vector<Case> cases = {
        {R"({"color":"#ff0000","url":"https://cdn.example.com/a.png"})", 0xff0000,
         QUrl(u"https://cdn.example.com/a.png"_qs)},
        {R"({})", 0xa7bbc3},
        {R"({"color":null,"url":null})", 0xa7bbc3},
        {R"({"color":255})", 0xa7bbc3},
        {R"({"color":"ff0000"})", 0xff0000},
        {R"({"color":"red"})", 0},
        {R"({"color":"#ff0000","url":""})", std::nullopt},
        {R"({"url":5})", std::nullopt},
    };
    for (const Case& c : cases) {
        const QJsonObject json = QJsonDocument::fromJson(QByteArray(c.json)).object();
        try {
            const AvatarDecodable avatar = ZRJSONDecoder().decode<AvatarDecodable>(json);
            // Reaching this line means the avatar decoded, so a case that expects a failure stops
            // here, before its empty colour is dereferenced.
            ASSERT_TRUE(c.color) << c.json;
            EXPECT_EQ(avatar.color, ui::Color::fromPacked(*c.color)) << c.json;
            EXPECT_EQ(avatar.url, c.url) << c.json;
        } catch (const coding::DecodingError&) {
            EXPECT_FALSE(c.color) << c.json;
        }
    }
}
