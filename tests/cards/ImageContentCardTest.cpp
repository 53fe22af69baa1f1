// Image cards: the picture across the top, the text bubble and the poster's row under it.
#include "Views/ImageContentCard.h"
#include "Views/ContentCardSourceView.h"
#include "Views/ZRAnimatedImageView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

class ImageContentCardTest : public cardfixtures::CardTest<ImageContentCard> {
protected:
    ImageContentCardTest() : CardTest(u"ImageContentCard"_qs) {}
    /// The content fixture as an image post with `changes`.
    static std::shared_ptr<ZRFeedItem> imagePost(const std::vector<Change>& changes) {
        // The change that makes the fixture an image post goes in first, and the caller's changes
        // follow in the order given.
        std::vector<Change> all{{QString(), "\"content_image\""}};
        all.insert(all.end(), changes.begin(), changes.end());
        return cardfixtures::item(u"content.json"_qs, all);
    }
};

TEST_F(ImageContentCardTest, PictureBubbleAndSourceRowFollowTheItem) {
    struct Case {
        std::vector<Change> changes;
        double pictureTop;
        double pictureHeight;
        bool bubble;
        double sourceBottom;
    };
    // A named string keeps the buffer behind c_str() alive while the table and the loop use it.
    const std::string blue = imageUrl("blue.png");
    // The rows are a published item with a tag, a published item without one, whose picture moves
    // up from 35 to 0, and a draft without any text, whose bubble is hidden.
    const Case cases[] = {
        {{{u"orientation"_qs, "\"square\""}, {u"background_image_url"_qs, blue.c_str()}},
         35,
         281,
         true,
         41},
        {{{u"orientation"_qs, "\"landscape\""},
          {u"buttons"_qs, "[]"},
          {u"background_image_url"_qs, blue.c_str()}},
         0,
         187,
         true,
         41},
        {{{u"background_image_url"_qs, blue.c_str()},
          {u"publication_state"_qs, "\"draft\""},
          {u"title"_qs, "\"\""},
          {u"description"_qs, "\"\""}},
         35,
         187,
         false,
         16},
    };
    for (const Case& test : cases) {
        show(imagePost(test.changes));
        // The picture arrives some time after the item is set, so the frames are read only once an
        // image is there and the card has been laid out again.
        ASSERT_TRUE(waitFor([&] { return card->cardImageView()->hasAnyImage(); }));
        card->layoutIfNeeded();
        const QRectF picture = frameInCard(card->cardImageView());
        EXPECT_EQ(picture.top(), test.pictureTop);
        EXPECT_EQ(picture.height(), test.pictureHeight);
        EXPECT_EQ(card->bubbleContainer()->isHidden(), !test.bubble);
        const QRectF bubble = frameInCard(card->bubbleContainer());
        // The gap of 9 is the title's usual 16 below the picture less the 7 by which the bubble
        // starts higher. It holds for a hidden bubble too.
        EXPECT_EQ(bubble.top(), picture.bottom() + 9);
        EXPECT_EQ(frameInCard(card->sourceView()).top(), bubble.bottom() + (test.bubble ? 6 : -19));
        // A published item leaves 41 points under the source row and a draft 16. The difference of
        // 25 goes with the tool bar, which a draft does not show.
        EXPECT_EQ(frameInCard(card->mainContainer()).bottom() -
                      frameInCard(card->sourceView()).bottom(),
                  test.sourceBottom);
    }
    EXPECT_FALSE(card->titleLabel()->superview()) << "the text is in the bubble";
}

TEST_F(ImageContentCardTest, TheBubbleShowsTheTitleWhenThereIsNoDescription) {
    show(imagePost({{u"description"_qs, "\"\""}, {u"background_image_url"_qs, nullptr}}));
    EXPECT_EQ(card->descriptionView()->attributedText().string(), u"Results are in"_qs);
    EXPECT_EQ(card->sourceView()->sourceLabel()->attributedText().string(), u"Newsroom"_qs);
    EXPECT_TRUE(card->cardImageView()->isHidden());
}

TEST_F(ImageContentCardTest, TheAvatarOpensThePosterAndTheRestOpensTheItem) {
    // A known id lets the recorded actions be matched to this item, and leaving out the picture
    // means there is no image to wait for.
    show(imagePost({{u"id"_qs, "55"}, {u"background_image_url"_qs, nullptr}}));
    // The point is converted from the avatar to the window, so the tap goes through the window and
    // has to find its target there. The avatar must keep it to itself, or the item would be
    // recorded as opened as well.
    testsupport::tapAt(window,
                       card->sourceView()->sourceImageView()->convertTo(QPointF(15, 15), nullptr));
    EXPECT_EQ(actions->avatars, std::vector<qint64>{55});
    EXPECT_TRUE(actions->opened.empty());
    testsupport::tapAt(window,
                       card->sourceView()->sourceLabel()->convertTo(QPointF(2, 2), nullptr));
    EXPECT_EQ(actions->opened, std::vector<qint64>{55});
}

} // namespace
