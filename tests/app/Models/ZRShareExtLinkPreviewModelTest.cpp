// The service's preview of a link, read from an answer whose numbers may not fit their type.
#include "Models/ZRShareExtLinkPreviewModel.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace ferrolin;

namespace {

// Reads link previews and checks that an unusable id becomes -1 while the preview itself, title
// included, is kept.
std::optional<ZRShareExtLinkPreviewModel> previewOf(const char* json) {
    return ZRShareExtLinkPreviewModel::fromJSON(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(ZRShareExtLinkPreviewModelTest, AnIdOutsideSixtyFourBitsIsNoId) {
    const struct {
        const char* json;
        // 1e19 lies above the largest qint64, about 9.22e18, and -1e300 far below the smallest. A
        // fraction and the text "42" give -1 as well: only a whole JSON number in range is taken.
        qint64 id;
    } cases[] = {
        {R"({"id":42,"url":"https://example.org/a","title":"A"})", 42},
        {R"({"id":1e19,"url":"https://example.org/a","title":"A"})", -1},
        {R"({"id":-1e300,"url":"https://example.org/a","title":"A"})", -1},
        {R"({"id":4.5,"url":"https://example.org/a","title":"A"})", -1},
        {R"({"id":"42","url":"https://example.org/a","title":"A"})", -1},
    };
    for (const auto& answer : cases) {
        const std::optional<ZRShareExtLinkPreviewModel> preview = previewOf(answer.json);
        ASSERT_TRUE(preview) << answer.json;
        EXPECT_EQ(preview->id, answer.id) << answer.json;
        EXPECT_EQ(preview->title, u"A"_qs);
    }
}
