// Portrait content cards: the text column beside a fixed picture block.
#include "Views/PortraitContentCard.h"
#include "Views/PortraitContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::content;

// Fixture for one portrait card. The tests below go through the card, show and frameInCard, and
// those frames share the card's coordinates, so edges of views in different containers can be
// compared directly.
class PortraitContentCardTest : public cardfixtures::CardTest<PortraitContentCard> {
protected:
    PortraitContentCardTest() : CardTest(u"PortraitContentCard"_qs) {}
};

// Dropping the buttons moves the content up from 51 to 16, and making the item a draft as well
// shrinks the gap under the picture from 46 to 16. Each row thus changes one thing more than the
// row before it.
TEST_F(PortraitContentCardTest, TextAndPictureStartBelowTheTagRowAndEndAboveTheToolBar) {
    struct Case {
        std::vector<cardfixtures::Change> changes;
        double top;
        double bottom;
    };
    const Case cases[] = {
        {{}, 51, 46},
        {{{u"buttons"_qs, "[]"}}, 16, 46},
        {{{u"buttons"_qs, "[]"}, {u"publication_state"_qs, "\"draft\""}}, 16, 16},
    };
    for (const Case& test : cases) {
        auto changes = test.changes;
        // Without a picture URL nothing is loaded, so the spinner must stay still and the frames
        // don't depend on a picture's own size.
        changes.push_back({u"background_image_url"_qs, nullptr});
        const auto item = content(changes);
        EXPECT_EQ(PortraitContentCardViewModel(item).contentTopOffset(), test.top);
        show(item);
        const QRectF picture = frameInCard(card->cardImageView());
        EXPECT_EQ(frameInCard(card->titleLabel()).top(), test.top);
        EXPECT_EQ(picture.top(), test.top);
        EXPECT_EQ(picture.size(), QSizeF(150, 180)) << "the box stays without a picture";
        // With its right edge at 375 and a width of 150 the picture starts at 225, so both labels
        // have to end at 205 or before.
        EXPECT_EQ(picture.right(), 375);
        EXPECT_LE(frameInCard(card->dateLabel()).right(), picture.left() - 20);
        EXPECT_LE(frameInCard(card->titleLabel()).right(), picture.left() - 20);
        EXPECT_EQ(frameInCard(card->mainContainer()).bottom() - picture.bottom(), test.bottom);
        EXPECT_FALSE(card->loadingSpinner()->isAnimating()) << "nothing to load";
    }
    EXPECT_EQ(card->titleLabel()->numberOfLines(), 5);
}

TEST_F(PortraitContentCardTest, StillAndAnimatedPicturesShow) {
    show(content({{u"background_image_url"_qs, imageUrl("blue.png").c_str()}}));
    // This has to be checked before waitFor, because the picture may arrive during the wait and
    // stop the spinner.
    EXPECT_TRUE(card->loadingSpinner()->isAnimating());
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->hasAnyImage(); }));
    EXPECT_TRUE(card->cardImageView()->stillImage());
    EXPECT_FALSE(card->loadingSpinner()->isAnimating());

    card->prepareForReuse();
    show(content({{u"background_image_url"_qs, imageUrl("SPINNER.GIF").c_str()}}));
    // Waiting for the animated picture, not for any picture, keeps a leftover blue.png from ending
    // the wait early.
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->animatedImage() != nullptr; }));
    EXPECT_FALSE(card->cardImageView()->stillImage()) << "nothing of the previous item";
}

} // namespace
