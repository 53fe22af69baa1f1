// Native video cards: only the play symbol starts the video in place, one native video plays
// at a time, and a reused card shows its preview again.
#include "Views/NativeVideoContentCard.h"

#include "Models/ZRFeedVideoItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

/// A native video item (no embed HTML) whose video is a file that does not exist, so that no
/// test reaches the network.
std::shared_ptr<ZRFeedItem> nativeVideo(qint64 id, const char* state = "\"published\"") {
    // The text is held in a variable because c_str() points into it and must stay valid until the
    // item has been built.
    const std::string identifier = std::to_string(id);
    return cardfixtures::item(
        u"content-video.json"_qs,
        {{u"id"_qs, identifier.c_str()},
         {u"publication_state"_qs, state},
         {u"background_image_url"_qs, nullptr},
         {u"video"_qs, R"({"url": "file:///nonexistent/video.mp4", "duration": "03:05"})"}});
}

class NativeVideoCardTest : public cardfixtures::CardTest<NativeVideoContentCard> {
protected:
    NativeVideoCardTest() : CardTest(u"NativeVideoContentCard"_qs) {
        // Finished animations let the tests read the preview's alpha right after a tap, with no
        // waiting. The switch is not part of the card, so it stays on until the destructor turns
        // it off for the tests that follow.
        ui::setAnimationsCompleteImmediately(true);
    }
    ~NativeVideoCardTest() override { ui::setAnimationsCompleteImmediately(false); }
    // The tap goes to the window at the middle of the play symbol, so it also shows that nothing
    // lies over the symbol and takes the touch.
    void tapPlay(NativeVideoContentCard& on) {
        testsupport::tapAt(
            window, on.playImageView()->convertTo(on.playImageView()->bounds().center(), nullptr));
    }
    /// A second card of the same class, under the first.
    NativeVideoContentCard* secondCard(std::shared_ptr<ZRFeedItem> item) {
        auto* other =
            new NativeVideoContentCard(ui::TableViewCell::Style::Default, u"NativeVideo"_qs);
        window.addSubview(other);
        other->setItem(std::move(item));
        // The height is measured from the content, so the item has to be set before the frame.
        other->setFrame(QRectF(0, 400, 375, other->fittingHeight(375)));
        window.layoutIfNeeded();
        return other;
    }
};

TEST_F(NativeVideoCardTest, OnlyThePlaySymbolStartsAPublishedVideo) {
    show(nativeVideo(71));
    ASSERT_TRUE(card->videoController().item());
    EXPECT_TRUE(card->videoController().view()->superview() == card->mainContainer());
    // The title belongs to the card but not to the play symbol, so this tap must neither start the
    // video nor record an opening.
    testsupport::tapAt(window, card->titleLabel()->convertTo(QPointF(2, 2), nullptr));
    EXPECT_FALSE(card->isPlaying());
    EXPECT_TRUE(actions->opened.empty()) << "a tap elsewhere opens nothing";

    tapPlay(*card);
    EXPECT_TRUE(card->isPlaying());
    // While the video plays its preview is fully transparent. The stops below are each checked by
    // the alpha going back to 1.
    EXPECT_EQ(card->previewContainer()->alpha(), 0.0);
    EXPECT_EQ(actions->opened, std::vector<qint64>{71});
    card->playInPlace();
    EXPECT_TRUE(card->isPlaying()) << "not restarted";

    // The failure is reported by a direct call, so the check does not wait for the player to find
    // the file missing.
    card->videoLoadingFailed(ZRAPIError(u"Error loading asset"_qs));
    EXPECT_FALSE(card->isPlaying()) << "a video that cannot load shows the preview again";
    EXPECT_EQ(card->previewContainer()->alpha(), 1.0);

    tapPlay(*card);
    ASSERT_TRUE(card->isPlaying());
    card->prepareForReuse();
    EXPECT_FALSE(card->isPlaying()) << "a reused card shows its preview again";
    EXPECT_EQ(card->previewContainer()->alpha(), 1.0);

    // Tapping an item still under review is recorded as an opening but starts nothing. The two
    // earlier plays recorded 71, so only the last entry is compared.
    show(nativeVideo(72, "\"for_review\""));
    tapPlay(*card);
    EXPECT_FALSE(card->isPlaying()) << "not published";
    EXPECT_EQ(actions->opened.back(), 72);
}

TEST_F(NativeVideoCardTest, StartingOneVideoPausesTheOthersButNotTheSameItem) {
    // Three cards share two items: 81 once and 82 twice. The second and third card have the same
    // frame, so they are started by a call and not by a tap, which could reach only the upper one.
    show(nativeVideo(81));
    NativeVideoContentCard* other = secondCard(nativeVideo(82));
    NativeVideoContentCard* same = secondCard(nativeVideo(82));
    tapPlay(*card);
    ASSERT_TRUE(card->isPlaying());
    other->playInPlace();
    // This start comes from a different card but for the same item, so it must leave the other
    // card playing. Pausing is decided by item, not by card.
    same->playInPlace();
    EXPECT_FALSE(card->isPlaying()) << "another item started";
    EXPECT_EQ(card->previewContainer()->alpha(), 1.0);
    EXPECT_TRUE(other->isPlaying()) << "the same item's start does not pause it";
    EXPECT_TRUE(same->isPlaying());

    // The notification is posted without naming an item, and so it stops both cards, where the
    // start of a video spares its own item.
    foundation::NotificationCenter::defaultCenter().post(
        NativeVideoViewController::pauseNotification);
    EXPECT_FALSE(other->isPlaying()) << "the app resigned active";
    EXPECT_FALSE(same->isPlaying());
}

} // namespace
