// The cards that recommend channels: the carousel cell, the promoted and call-to-action view
// models, the carousel card and the call-to-action card that follows its stored channel.
#include "Views/CallToActionCard.h"
#include "Views/CallToActionCardViewModel.h"
#include "Views/Carousel/CarouselCell.h"
#include "Views/Carousel/CarouselCellViewModel.h"
#include "Views/Carousel/CarouselViewModel.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/CarouselPromotedFeedCardViewModel.h"
#include "Views/FollowSingleChannelButton.h"

#include "Lib/Storage.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/cards/StoredChannels.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::AppStore;
using cardfixtures::Change;
using cardfixtures::channel;
using cardfixtures::storeChannel;

// Gives null when the changed fixture no longer makes a call-to-action item, so callers that vary
// it should test the result before using it.
std::shared_ptr<ZRFeedCallToActionItem> callToAction(const std::vector<Change>& changes = {}) {
    return std::dynamic_pointer_cast<ZRFeedCallToActionItem>(
        cardfixtures::item(u"cta.json"_qs, changes));
}

class ChannelViewModelsTest : public testsupport::ContainerTest {
protected:
    AppStore store;
};

TEST_F(ChannelViewModelsTest, ACallToActionNeedsAFollowItemWithAButtonAndAStoredChannel) {
    struct Case {
        std::vector<Change> changes;
        qint64 followers;
        std::optional<QString> description; // none: refused
    };
    // No followers give an empty text, not "0 Followers", and one follower gets the singular. The
    // subject is read as a number, so "+9" still finds channel 9, while "9a" and an empty subject
    // are refused. "10" is a proper number but has no stored channel.
    const Case cases[] = {
        {{}, 0, u""_qs},
        {{}, 1, u"1 Follower"_qs},
        {{}, 2, u"2 Followers"_qs},
        {{{u"subject_id"_qs, "\"+9\""}}, 2, u"2 Followers"_qs},
        {{{u"subject_id"_qs, "\"9a\""}}, 2, std::nullopt},
        {{{u"subject_id"_qs, "\"\""}}, 2, std::nullopt},
        {{{u"subject_id"_qs, "\"10\""}}, 2, std::nullopt}, // not stored
        {{{u"buttons"_qs, "[]"}}, 2, std::nullopt},
        {{{u"subtype"_qs, "\"channel_other\""}}, 2, std::nullopt},
    };
    for (const Case& test : cases) {
        // Channel 9 is stored anew for every case, so a refusal comes from the changed item and
        // not from a missing channel 9.
        storeChannel(9, test.followers);
        const auto item = callToAction(test.changes);
        ASSERT_TRUE(item);
        const auto model = CallToActionCardViewModel::make(*item);
        EXPECT_EQ(model != nullptr, test.description.has_value());
        // A mismatch has been recorded by the check above; skipping here keeps it from becoming a
        // null dereference.
        if (!model || !test.description)
            continue;
        EXPECT_EQ(model->descriptionText, *test.description);
        EXPECT_EQ(model->headerTitle, u"RECOMMENDED CHANNEL"_qs);
        EXPECT_EQ(model->titleText, u"Follow Sales"_qs);
        EXPECT_FALSE(model->hideGradientOnImage);
    }
    const auto twoButtons =
        callToAction({{u"buttons"_qs, R"([{"button_text":"First"},{"button_text":"Second"}])"}});
    // With several buttons the first one supplies the text.
    EXPECT_EQ(CallToActionCardViewModel::make(*twoButtons)->buttonModel.buttonText, u"First"_qs);
    EXPECT_EQ(CarouselPromotedFeedCardViewModel(std::make_shared<CarouselViewModel>()).title,
              u"RECOMMENDED CHANNELS"_qs);
}

class CarouselCellTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
        window.addSubview(card);
        card->setFrame(QRectF(0, 0, 130, 150));
    }
    QRectF frameInCard(const ui::View* view) const {
        return view->convertRectTo(view->bounds(), card);
    }

    testservice::TestService service;
    ui::Window window{QSizeF(375, 667)};
    CarouselCell* card = new CarouselCell();
};

TEST_F(CarouselCellTest, ShowsItsModelAndAReusedCellDropsOnlyThePicture) {
    card->setViewModel(std::make_shared<CarouselCellViewModel>(
        std::nullopt, u"A title long enough to need more than two lines in the cell"_qs,
        u"12 Followers"_qs));
    window.layoutIfNeeded();
    EXPECT_EQ(card->detailLabel()->text(), u"12 Followers"_qs);
    EXPECT_EQ(card->titleLabel()->numberOfLines(), 2);
    ASSERT_TRUE(waitFor([&] { return !card->loadingSpinner()->isAnimating(); }))
        << "no picture: the cache still answers";
    // Measured from the bottom of the cell, which is 150 high: the details end at 134. The title's
    // frame reaches 3 below the top of the details, so the two frames overlap slightly.
    EXPECT_EQ(frameInCard(card->detailLabel()).bottom(), 150 - 16);
    EXPECT_EQ(frameInCard(card->titleLabel()).bottom(), frameInCard(card->detailLabel()).top() + 3);

    const QString blue = QString::fromStdString(service.baseUrl() + "/images/blue.png");
    card->setViewModel(std::make_shared<CarouselCellViewModel>(QUrl(blue), u"T"_qs, u"D"_qs));
    // The picture must have arrived before the reuse, or the null image afterwards would prove
    // nothing.
    ASSERT_TRUE(waitFor([&] { return !card->imageView()->image().isNull(); }));
    card->prepareForReuse();
    EXPECT_TRUE(card->imageView()->image().isNull());
    EXPECT_EQ(card->titleLabel()->attributedText().string(), u"T"_qs) << "kept until the next";
    // A null model is accepted and leaves the labels as they are.
    card->setViewModel(nullptr);
    EXPECT_EQ(card->detailLabel()->text(), u"D"_qs);
}

class CarouselPromotedFeedCardTest : public cardfixtures::CardTest<CarouselPromotedFeedCard> {
protected:
    CarouselPromotedFeedCardTest() : CardTest(u"CarouselPromotedFeedCard"_qs) {}
    AppStore store;
};

TEST_F(CarouselPromotedFeedCardTest, ShowsTheStoredChannelsWithAButtonInTheCardsOrder) {
    // Stored with 4 before 6, while the item lists 6 before 4, so the expected order can only come
    // from the item. Of its four cards, the one for channel 5 drops out because that channel is
    // not stored, and the first one for channel 4 because it has no button. "Six" and "Four"
    // remain.
    Storage::shared().storeChannels({channel(4, 3), channel(6, 1)});
    const auto carousel = cardfixtures::item(u"carousel.json"_qs, {{u"cards"_qs, R"([
            {"type":"cta","attributes":{"id":1,"subject_id":"6","subtype":"channel_follow",
             "title":"Six","buttons":[{"button_text":"Follow"}]}},
            {"type":"cta","attributes":{"id":2,"subject_id":"5","subtype":"channel_follow",
             "title":"Not stored","buttons":[{"button_text":"Follow"}]}},
            {"type":"cta","attributes":{"id":3,"subject_id":"4","subtype":"channel_follow",
             "title":"No button","buttons":[]}},
            {"type":"cta","attributes":{"id":4,"subject_id":"4","subtype":"channel_follow",
             "title":"Four","buttons":[{"button_text":"Follow"}]}}])"}});
    card->setItem(carousel);
    card->setFrame(QRectF(0, 0, 375, CarouselPromotedFeedCard::height(*carousel)));
    window.layoutIfNeeded();
    EXPECT_EQ(card->frame().height(), 260);
    EXPECT_EQ(card->titleLabel()->text(), u"RECOMMENDED CHANNELS"_qs);
    const auto& items = card->carouselView()->viewModel()->items;
    ASSERT_TRUE(items);
    // Stops the test here if the count is wrong, since both elements are read below.
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0]->title.string(), u"Six"_qs);
    EXPECT_EQ((*items)[0]->details, u"1 Follower"_qs);
    EXPECT_EQ((*items)[1]->title.string(), u"Four"_qs);
    ASSERT_EQ(card->carouselView()->collectionView()->visibleCells().size(), 2u);

    card->setItem(callToAction());
    EXPECT_EQ(card->carouselView()->viewModel()->items->size(), 2u)
        << "another kind changes nothing";
}

/// The screen's side for the channel cards: what they reported.
class ChannelActions : public cardfixtures::RecordedCardActions {
public:
    // Records what each tap asked for: true to follow, false to stop following.
    void callToActionButtonTapped(CallToActionCard&, ZRButton&, bool follow) override {
        follows.push_back(follow);
    }
    void channelCardTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) override {
        opened.push_back(item->Id);
    }
    std::vector<bool> follows;
};

class CallToActionCardTest : public cardfixtures::CardTest<CallToActionCard> {
protected:
    CallToActionCardTest() : CardTest(u"CallToActionCard"_qs) {}
    void SetUp() override {
        CardTest::SetUp();
        // Has to come after the base SetUp(), which gives the card the plain recorder; in the
        // other order that recorder would replace this one and the lists would stay empty.
        card->setCardActionsController(channelActions);
    }
    std::shared_ptr<ChannelActions> channelActions = std::make_shared<ChannelActions>();
    AppStore store;
};

TEST_F(CallToActionCardTest, FollowsTheStoredChannelAndReportsTaps) {
    // Stored before the item is shown, because the card's content is refused while the channel is
    // missing.
    storeChannel(9, 2);
    // The temporary string behind c_str() lives until the end of this statement, and the item has
    // been built from it by then.
    show(callToAction({{u"background_image_url"_qs, imageUrl("Spinner.GIF").c_str()}}));
    EXPECT_EQ(frameInCard(card->containerView()).height(), 140);
    EXPECT_EQ(card->bounds().bottom() - frameInCard(card->containerView()).bottom(), 50);
    EXPECT_EQ(card->descriptionLabel()->text(), u"2 Followers"_qs);
    EXPECT_TRUE(card->isObserving());
    // Waits for the load to end, so that the null image below means the picture was turned down
    // and not that it is still coming.
    ASSERT_TRUE(waitFor([&] { return !card->spinner()->isAnimating(); }));
    EXPECT_TRUE(card->mainImageView()->image().isNull()) << "an animated picture is not shown";
    EXPECT_EQ(card->mainImageView()->backgroundColor(), ui::Color::whiteColor());

    testsupport::tap(window, *card->ctaButton());
    storeChannel(9, 3, true);
    // The change reaches the card some time after the store is written. Tapping before the new
    // text appears could still find the button in its old state and report true a second time.
    ASSERT_TRUE(waitFor([&] { return card->descriptionLabel()->text() == u"3 Followers"_qs; }))
        << "the card follows the stored channel";
    testsupport::tap(window, *card->ctaButton());
    // The first tap meets a channel not yet followed and asks to follow it. The channel is then
    // stored as followed, so the second tap asks for the opposite.
    EXPECT_EQ(channelActions->follows, (std::vector<bool>{true, false}));
    // Converts a point just inside the title to window coordinates. The list then holds exactly
    // one id, so the two button taps before it did not open the channel as well.
    testsupport::tapAt(window, card->titleLabel()->convertTo(QPointF(2, 2), nullptr));
    EXPECT_EQ(channelActions->opened, std::vector<qint64>{801});

    card->prepareForReuse();
    EXPECT_FALSE(card->isObserving()) << "the previous item's channel is no longer followed";
}

} // namespace
