// A video the app plays itself in its feed card, by the keys alone: the member walks down the
// home feed with Down to the card, and Return or Space plays it in place as a click on its play
// symbol does. The card is one stop: its play symbol is no second stop after it.
#include "tests/journeys/MemberJourneyTest.h"

#include "Views/NativeVideoContentCard.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/ImageView.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class VideoCardKeysJourneyTest : public MemberJourneyTest {
protected:
    /// The seeded video card of the feed's second page.
    static constexpr qint64 cycleToWork = 1171;

    /// The video card, ringed after Down from the feed's first card; none when Down did not
    /// reach it.
    NativeVideoContentCard* walkDownToTheVideoCard() {
        if (!pressUntil([&] { return focusedRow() >= 0; }))
            return nullptr;
        const auto ringed = [&] {
            auto* card = qobject_cast<NativeVideoContentCard*>(focusedView());
            return card && card->item() && card->item()->Id == cycleToWork ? card : nullptr;
        };
        // Down past the first page's last card brings the second page, and the ring with it.
        for (int press = 0; press < 40 && !ringed(); ++press) {
            const int before = focusedRow();
            pressKey(Qt::Key_Down);
            if (!waitFor([&] { return focusedRow() != before; }))
                return nullptr;
        }
        return ringed();
    }

    /// Walks down to the video card, and `key` plays it in place.
    void playsByKey(Qt::Key key) {
        start();
        NativeVideoContentCard* card = walkDownToTheVideoCard();
        ASSERT_TRUE(card);
        ASSERT_FALSE(card->isPlaying());
        // The play symbol is the card's: Tab goes on to the card's own buttons.
        pressKey(Qt::Key_Tab);
        ASSERT_TRUE(focusedView());
        EXPECT_NE(focusedView(), card->playImageView());
        EXPECT_TRUE(focusedView()->isDescendantOf(card));
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focusedView(), card);

        pressKey(key);
        EXPECT_TRUE(card->isPlaying()) << "the preview fades out for the player";
        media::VideoPlayer* player = card->videoController().player();
        EXPECT_TRUE(waitFor([&] { return player->state() == media::VideoPlayer::State::Playing; }))
            << "the video plays";
        EXPECT_EQ(focusedView(), card) << "the card keeps the focus";
    }
};

// Return, then Space, on a card each: the video plays as a click on the play symbol plays it.
TEST_F(VideoCardKeysJourneyTest, ReturnOnTheRingedVideoCardPlaysItInPlace) {
    playsByKey(Qt::Key_Return);
}

TEST_F(VideoCardKeysJourneyTest, SpaceOnTheRingedVideoCardPlaysItInPlace) {
    playsByKey(Qt::Key_Space);
}

} // namespace
