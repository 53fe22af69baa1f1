// Video cards: the dimmed preview with its play symbol and duration above the text.
#include "Views/VideoContentCard.h"
#include "Views/ZRAnimatedImageView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// Fixture for one video card, with each item made from content-video.json plus the changes a test
// names.
class VideoContentCardTest : public cardfixtures::CardTest<VideoContentCard> {
protected:
    VideoContentCardTest() : CardTest(u"VideoContentCard"_qs) {}
    // This overload hides the show of the base class, so the call inside has to name CardTest.
    void show(const std::vector<Change>& changes) {
        CardTest::show(cardfixtures::item(u"content-video.json"_qs, changes));
    }
};

// Only the item with a button has the row above the preview, which pushes it down from 0 to 35.
// The state alone decides the gap below the description: 46 when published, 16 while in review.
TEST_F(VideoContentCardTest, ThePreviewSpansTheCardBelowTheTagRow) {
    struct Case {
        std::vector<Change> changes;
        double previewTop;
        double bottom;
    };
    // Changes are given as JSON text, so a string value carries its own quotes.
    const char* published = "\"published\"";
    const Case cases[] = {
        {{{u"buttons"_qs, "[{\"button_text\": \"Watch\"}]"}, {u"publication_state"_qs, published}},
         35,
         46},
        {{{u"publication_state"_qs, published}}, 0, 46},
        {{{u"publication_state"_qs, "\"for_review\""}}, 0, 16},
    };
    for (const Case& test : cases) {
        auto changes = test.changes;
        changes.push_back({u"background_image_url"_qs, nullptr});
        show(changes);
        const QRectF preview = frameInCard(card->previewContainer());
        EXPECT_EQ(preview.top(), test.previewTop);
        EXPECT_EQ(preview.size(), QSizeF(375, 228));
        // In the first case the preview runs from 35 to 263, which puts the title at 279.
        EXPECT_EQ(frameInCard(card->titleLabel()).top(), preview.bottom() + 16);
        EXPECT_EQ(frameInCard(card->mainContainer()).bottom() -
                      frameInCard(card->descriptionView()).bottom(),
                  test.bottom);
        EXPECT_EQ(frameInCard(card->playImageView()).center(), preview.center());
        EXPECT_EQ(card->durationLabel()->text(), u"01:30"_qs);
    }
}

TEST_F(VideoContentCardTest, AGifPreviewShowsAndThePlaySymbolReturns) {
    show({{u"background_image_url"_qs, imageUrl("Spinner.GIF").c_str()}});
    // Has to come before the wait, since the symbol returns as soon as loading ends.
    EXPECT_TRUE(card->playImageView()->isHidden()) << "while the preview loads";
    ASSERT_TRUE(waitFor([&] { return !card->playImageView()->isHidden(); }));
    ASSERT_TRUE(card->cardImageView()->animatedImage()) << "the GIF is not dropped";
    // An animated preview must also supply a plain image.
    EXPECT_FALSE(card->cardImageView()->image().isNull());
    EXPECT_FALSE(card->loadingSpinner()->isAnimating());

    card->prepareForReuse();
    // The file can't be loaded, so this covers the failing path: the play symbol must come back
    // even so, and the GIF shown before must not stay behind.
    show({{u"background_image_url"_qs, imageUrl("missing.png").c_str()}});
    ASSERT_TRUE(waitFor([&] { return !card->playImageView()->isHidden(); }));
    EXPECT_FALSE(card->cardImageView()->hasAnyImage()) << "nothing of the previous preview";
}

} // namespace
