// Welcome cards: the picture, texts and the row of the item's buttons, any of which records
// the welcome as watched once; the outlined buttons of the row.
#include "Views/ZRActionButtonsView.h"
#include "Views/ZRFeedVideoCard.h"

#include "Models/ZRButtonModel.h"
#include "Views/ZRLoginFlowButtonView.h"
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

// Fixture for one welcome card. The tests feed it welcome items, and once an ordinary content
// item, to see that the card acts only on its own kind.
class WelcomeVideoCardTest : public cardfixtures::CardTest<ZRFeedVideoCard> {
protected:
    WelcomeVideoCardTest() : CardTest(u"ZRFeedVideoCard"_qs) {}
    std::shared_ptr<ZRFeedItem> welcome(const std::vector<Change>& changes) {
        return cardfixtures::item(u"welcome-video.json"_qs, changes);
    }
};

// The buttons keep the order of the JSON list, with 15 before the first one and 15 between
// neighbours. The first press starts a request that the recorded actions never end, so a later
// press on another button must not count.
TEST_F(WelcomeVideoCardTest, ShowsTheItemsButtonsInOrderAndAnyOfThemDismissesOnce) {
    show(welcome({{u"background_image_url"_qs, nullptr},
                  {u"buttons"_qs, R"([{"button_text":"Watch"},{"button_text":"Later"},
                                     {"button_text":"Skip"}])"}}));
    const auto& buttons = card->actionButtonsContainerView()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->title(), u"Watch"_qs);
    EXPECT_EQ(buttons[2]->title(), u"Skip"_qs);
    const QRectF first = frameInCard(buttons[0]);
    const QRectF row = frameInCard(card->actionButtonsContainerView());
    // Measured relative to the row, so the check holds wherever the row sits in the card.
    EXPECT_EQ(first.topLeft() - row.topLeft(), QPointF(15, 15));
    EXPECT_EQ(frameInCard(buttons[1]).left(), first.right() + 15);
    EXPECT_EQ(frameInCard(card->titleLabel()).top(), 250 + 20);
    EXPECT_EQ(card->titleLabel()->text(), u"Welcome"_qs);

    testsupport::tap(window, *buttons[1]);
    testsupport::tap(window, *buttons[2]);
    // The buttons of the row share one busy state. The press on "Later" sets it, and the press on
    // "Skip" finds it set and is ignored, which leaves a single dismissal.
    EXPECT_EQ(actions->dismissals, std::vector<qint64>{ZRFeedItem::welcomeVideoId})
        << "the second press finds it busy";
    // The dismiss button is in no view at all, yet the card still uses it to carry that busy
    // state.
    EXPECT_FALSE(card->dismissButton()->superview()) << "the busy state is on the hidden button";
}

// An empty list leaves a row of height 0 without subviews, and 30 remain between that row and the
// bottom of the card.
TEST_F(WelcomeVideoCardTest, WithoutButtonsTheBandFollowsTheEmptyRow) {
    show(welcome({{u"background_image_url"_qs, nullptr}, {u"buttons"_qs, "[]"}}));
    EXPECT_TRUE(card->actionButtonsContainerView()->subviews().empty());
    const QRectF row = frameInCard(card->actionButtonsContainerView());
    EXPECT_EQ(row.height(), 0);
    EXPECT_EQ(card->bounds().bottom() - row.bottom(), 15 + 15);
}

TEST_F(WelcomeVideoCardTest, TapsOnTheTextsOpenTheItemAndOtherItemsDoNothing) {
    show(welcome({{u"background_image_url"_qs, nullptr}}));
    // The point lies just inside the label and is converted to window coordinates, which tapAt
    // works in.
    testsupport::tapAt(window, card->titleLabel()->convertTo(QPointF(2, 2), nullptr));
    EXPECT_EQ(actions->opened, std::vector<qint64>{ZRFeedItem::welcomeVideoId});

    // The reused card now gets an item that is no welcome. It must drop the earlier buttons, and
    // neither a press nor a tap on the text may report anything, so the count of opened items
    // stays at the 1 from above.
    show(cardfixtures::content({{u"background_image_url"_qs, nullptr}}));
    EXPECT_FALSE(card->videoItem());
    EXPECT_TRUE(card->actionButtonsContainerView()->buttons().empty());
    card->dismissButtonPressed();
    testsupport::tapAt(window, card->descriptionLabel()->convertTo(QPointF(2, 2), nullptr));
    EXPECT_EQ(actions->opened.size(), 1u);
    EXPECT_TRUE(actions->dismissals.empty()) << "not a welcome item";
}

TEST_F(WelcomeVideoCardTest, AReusedCardShowsNoPictureOfItsPreviousItem) {
    show(welcome({{u"background_image_url"_qs, imageUrl("blue.png").c_str()}}));
    // The first picture has to be really there before the card is reused, or the final check would
    // pass without testing anything.
    ASSERT_TRUE(waitFor([&] { return !card->backgroundImageView()->image().isNull(); }));
    card->prepareForReuse();
    // With no URL there is no new picture that could cover up a leftover one.
    show(welcome({{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Again\""}}));
    EXPECT_TRUE(card->backgroundImageView()->image().isNull());
}

// Sets models through a reference to the base class, since other code may know the button only as
// a ZRButton. Empty text, a default model and no model at all must each be accepted, and none may
// bring back an old title.
TEST(LoginFlowButtonViewTest, EveryModelRetitlesTheButtonAndItKeepsItsSize) {
    ui::Window window(QSizeF(375, 667));
    auto* button = new ZRLoginFlowButtonView();
    window.addSubview(button);
    EXPECT_EQ(button->title(), QString());
    EXPECT_EQ(button->borderWidth(), 1);
    EXPECT_EQ(button->cornerRadius(), 1);
    ZRButton& plain = *button;
    ZRButtonModel model;
    model.buttonText = u"Join"_qs;
    // Each call gets its own const copy, so changing the local model afterwards doesn't touch the
    // one the button was given.
    plain.setModel(std::make_shared<const ZRButtonModel>(model));
    EXPECT_EQ(button->title(), u"Join"_qs) << "also through a plain button";
    // An empty text has to clear the title, not leave "Join" standing.
    model.buttonText.clear();
    plain.setModel(std::make_shared<const ZRButtonModel>(model));
    EXPECT_EQ(button->title(), QString());
    plain.setModel(std::make_shared<const ZRButtonModel>(ZRButtonModel{}));
    plain.setModel(nullptr);
    EXPECT_EQ(button->title(), QString());
    window.layoutIfNeeded();
    // No frame is set here, so 130 by 37 is the button's own size, whatever its title.
    EXPECT_EQ(button->bounds().size(), QSizeF(130, 37));
}

} // namespace
