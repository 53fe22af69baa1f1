// Content cards as the member sees them: what they show of their item, where taps go, and a
// reused card that shows nothing of its previous item.
#include "Views/ContentCardDescriptionView.h"
#include "Views/ContentCardHudView.h"
#include "Views/ContentTagContainer.h"
#include "Views/FeedContentCardViewModel.h"
#include "Views/LandscapeContentCard.h"
#include "Views/ZRAnimatedImageView.h"

#include "Extensions/ColorPalette.h"
#include "Views/CardActionsController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using cardfixtures::Change;
using ferrolin::LandscapeContentCard;

/// The content fixture as a landscape item (the fixture is a portrait one) with `changes`.
std::shared_ptr<ferrolin::ZRFeedContentItem> landscapeContent(std::vector<Change> changes = {}) {
    // The list is a copy, so the caller's is left alone. The orientation goes in front of the
    // caller's changes, and its value is JSON text, which is why it carries its own quotes.
    changes.insert(changes.begin(), {u"orientation"_qs, "\"landscape\""});
    return cardfixtures::content(changes);
}

class FeedContentCardTest : public cardfixtures::CardTest<LandscapeContentCard> {
protected:
    FeedContentCardTest() : CardTest(u"LandscapeContentCard"_qs) {}
};

TEST_F(FeedContentCardTest, ShowsItsItemUnderThePicture) {
    // An item with buttons, a tool bar and no picture; the second show below turns all three round
    // on the same card.
    show(landscapeContent({{u"background_image_url"_qs, nullptr}}));
    EXPECT_EQ(card->titleLabel()->attributedText().string(), u"Results are in"_qs);
    EXPECT_EQ(card->descriptionView()->attributedText().string(), u"Quarterly results"_qs);
    EXPECT_EQ(card->sourceLabel()->attributedText().string(), u"Newsroom"_qs);
    EXPECT_FALSE(card->contentTagLabelContainer()->isHidden());
    // With no program given, the tag takes the palette's default secondary colour.
    EXPECT_EQ(card->contentTagLabel()->textColor(),
              ferrolin::ColorPalette::programSecondaryColor(std::nullopt));
    EXPECT_TRUE(card->cardImageView()->isHidden()) << "no picture to show";
    // The tag takes 35 points above the title's margin of 16. Without tag and picture the title
    // starts at 16, as the failed picture's test shows.
    EXPECT_EQ(frameInCard(card->titleLabel()).top(), 35 + 16);
    EXPECT_FALSE(card->hudView()->isHidden());
    // The shown tool bar makes this gap 46 points; with the bar hidden it is 16.
    EXPECT_EQ(frameInCard(card->mainContainer()).bottom() -
                  frameInCard(card->descriptionView()).bottom(),
              46);
    EXPECT_EQ(card->bounds().height() - frameInCard(card->mainContainer()).bottom(), 15)
        << "the separator band closes the card";

    // An empty list of buttons removes the tag, and the draft state removes the tool bar.
    show(landscapeContent({{u"buttons"_qs, "[]"},
                           {u"publication_state"_qs, "\"draft\""},
                           {u"background_image_url"_qs, imageUrl("red.png").c_str()}}));
    EXPECT_TRUE(card->contentTagLabelContainer()->isHidden());
    EXPECT_TRUE(card->hudView()->isHidden());
    EXPECT_FALSE(card->cardImageView()->isHidden()) << "the picture keeps its place while it loads";
    // Checked before the picture has loaded: its height is set beforehand, so the title is already
    // at 187 + 16 = 203 and does not jump when the picture arrives.
    EXPECT_EQ(frameInCard(card->cardImageView()).height(), 187);
    EXPECT_EQ(frameInCard(card->titleLabel()).top(), 187 + 16);
    EXPECT_EQ(frameInCard(card->mainContainer()).bottom() -
                  frameInCard(card->descriptionView()).bottom(),
              16);
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->hasAnyImage(); }));
    EXPECT_FALSE(card->loadingSpinner()->isAnimating());
    // The blue that stands in for a picture gives way to white once there is one.
    EXPECT_EQ(card->cardImageView()->backgroundColor(), ui::Color::whiteColor());
}

TEST_F(FeedContentCardTest, AFailedPictureCollapsesAndAGifAnimates) {
    show(landscapeContent(
        {{u"buttons"_qs, "[]"}, {u"background_image_url"_qs, imageUrl("missing.png").c_str()}}));
    // The card learns of the failure only when the service answers, so the picture's place is
    // given up some time after show has returned.
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->isHidden(); }));
    // Hiding the picture changes the layout but not yet the frames, so they are brought up to date
    // before the title is measured.
    card->layoutIfNeeded();
    EXPECT_EQ(frameInCard(card->titleLabel()).top(), 16);
    EXPECT_FALSE(card->loadingSpinner()->isAnimating());

    // The name is in upper case to show that an animated picture does not need a lower-case
    // extension.
    show(landscapeContent({{u"background_image_url"_qs, imageUrl("SPINNER.GIF").c_str()}}));
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->animatedImage() != nullptr; }));
    EXPECT_FALSE(card->cardImageView()->image().isNull()) << "its first frame at least";
}

TEST_F(FeedContentCardTest, TapsOnTheCardOpenItAndMoreOpensTheText) {
    // Twenty times 40 characters make 800, far more than the cut text has room for.
    const QString longText = QString(u"A line of the description that goes on. "_qs).repeated(20);
    // The quotes make it a JSON string. It is kept in a variable because the change takes a plain
    // pointer to its characters.
    const std::string description = "\"" + longText.toStdString() + "\"";
    show(landscapeContent({{u"id"_qs, "77"},
                           {u"background_image_url"_qs, nullptr},
                           {u"description"_qs, description.c_str()}}));
    ferrolin::ContentCardDescriptionView* text = card->descriptionView();
    EXPECT_FALSE(text->isMoreButtonHidden()) << "the text is cut";
    EXPECT_EQ(text->moreButton()->title(), u"more"_qs);

    testsupport::tap(window, *text->moreButton());
    EXPECT_EQ(text->isExpanded(), true);
    // A limit of 0 lines means no limit, so the whole text can show.
    EXPECT_EQ(text->label()->numberOfLines(), 0);
    EXPECT_EQ(text->moreButton()->title(), u"less"_qs);
    ASSERT_EQ(actions->expansions.size(), 1u);
    // The report carries the item's id and the new state, true for expanded.
    EXPECT_EQ(actions->expansions[0], std::make_pair(qint64(77), true));
    EXPECT_TRUE(actions->opened.empty()) << "the button's tap is not the card's";

    // A point just inside the title, turned into window coordinates. The title has no action of
    // its own, so the tap goes to the card, which opens item 77.
    testsupport::tapAt(window, card->titleLabel()->convertTo(QPointF(5, 5), nullptr));
    EXPECT_EQ(actions->opened, std::vector<qint64>{77});
}

TEST_F(FeedContentCardTest, AShortTextShowsMoreOnlyOnceToggled) {
    show(landscapeContent({{u"background_image_url"_qs, nullptr}}));
    EXPECT_TRUE(card->descriptionView()->isMoreButtonHidden());
    // The false passed here is a known state, a text opened once and closed again, and not the
    // absence of one. That alone keeps the button on a text short enough to fit.
    show(landscapeContent({{u"background_image_url"_qs, nullptr}}), false);
    EXPECT_FALSE(card->descriptionView()->isMoreButtonHidden());
    EXPECT_EQ(card->descriptionView()->moreButton()->title(), u"more"_qs);
}

TEST_F(FeedContentCardTest, AnObjectCharacterInItsTextsIsShownAsText) {
    // U+FFFC stands for an inline image in attributed text; from the service it is only text.
    const QChar object(0xFFFC);
    show(landscapeContent({{u"background_image_url"_qs, nullptr},
                           {u"title"_qs, R"("Results\ufffc are in")"},
                           {u"description"_qs, R"("\ufffc")"},
                           {u"source_name"_qs, R"("News\ufffcroom")"},
                           {u"buttons"_qs, R"([{"button_text":"Read%EF%BF%BCmore"}])"}}));
    EXPECT_EQ(card->titleLabel()->attributedText().string(),
              u"Results"_qs + object + u" are in"_qs);
    EXPECT_EQ(card->descriptionView()->attributedText().string(), QString(object));
    EXPECT_EQ(card->sourceLabel()->attributedText().string(), u"News"_qs + object + u"room"_qs);
    // The button's text arrives percent-encoded: %EF%BF%BC is U+FFFC in UTF-8, and the tag shows
    // it decoded.
    EXPECT_EQ(card->contentTagLabel()->attributedText().string(), u"Read"_qs + object + u"more"_qs);
    // The character must also get through layout and drawing, where an inline image would be
    // looked up, hence the height and the snapshot.
    EXPECT_GT(frameInCard(card->titleLabel()).height(), 0);
    EXPECT_FALSE(window.snapshot(1).isNull());
}

TEST_F(FeedContentCardTest, AHiddenToolBarTakesNoTaps) {
    // An extra button gives the tool bar something at a known place that would catch a tap.
    auto* button = new ui::Button();
    card->hudView()->addSubview(button);
    show(landscapeContent({{u"id"_qs, "78"},
                           {u"background_image_url"_qs, nullptr},
                           {u"publication_state"_qs, "\"draft\""}}));
    button->setFrame(QRectF(0, 0, 100, 42));
    // The point (50, 20) lies inside the button's 100 by 42 points, in the hidden bar as in the
    // shown one.
    const QPointF whereTheButtonIs = card->hudView()->convertTo(QPointF(50, 20), nullptr);
    testsupport::tapAt(window, whereTheButtonIs);
    // The hidden bar lets the tap through to the card, which opens its item.
    EXPECT_EQ(actions->opened, std::vector<qint64>{78});

    show(landscapeContent({{u"id"_qs, "79"}, {u"background_image_url"_qs, nullptr}}));
    button->setFrame(QRectF(0, 0, 100, 42));
    testsupport::tapAt(window, card->hudView()->convertTo(QPointF(50, 20), nullptr));
    // Item 79 is not added to the list, so the same tap on a visible bar stops at the button.
    EXPECT_EQ(actions->opened, std::vector<qint64>{78}) << "the shown tool bar's button keeps it";
}

TEST_F(FeedContentCardTest, AReusedCardShowsNothingOfItsPreviousItem) {
    // The held-back answer keeps the red picture on its way while the card is reused.
    service.fail("GET", "/images/red.png",
                 testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
    show(landscapeContent({{u"background_image_url"_qs, imageUrl("blue.png").c_str()}}));
    // The first picture has to be in place, or its removal by the reuse below would prove nothing.
    ASSERT_TRUE(waitFor([&] { return card->cardImageView()->hasAnyImage(); }));

    show(landscapeContent({{u"background_image_url"_qs, imageUrl("red.png").c_str()}}));
    // Reuse must come after the request has reached the service; before that there would be no
    // late answer to guard against.
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("GET", "/images/red.png").empty(); }));
    card->prepareForReuse();
    // Both the picture and its background are set back, the latter to the blue it had before
    // anything loaded.
    EXPECT_FALSE(card->cardImageView()->hasAnyImage());
    EXPECT_EQ(card->cardImageView()->backgroundColor(),
              ferrolin::ColorPalette::imageBackgroundBlue);
    EXPECT_FALSE(card->loadingSpinner()->isAnimating());
    EXPECT_FALSE(card->viewModel());

    // The next item has no picture, so any image found on the card at the end can only be the late
    // red one.
    show(landscapeContent({{u"title"_qs, "\"Next\""}, {u"background_image_url"_qs, nullptr}}));
    // The previous picture has gone out by now, and has had its turn on the main queue.
    ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
    // An answer that was sent may still be queued for the card, so the queue is run before
    // checking that nothing was shown.
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_FALSE(card->cardImageView()->hasAnyImage());
    EXPECT_TRUE(card->cardImageView()->isHidden());
    EXPECT_EQ(card->titleLabel()->attributedText().string(), u"Next"_qs);
}

} // namespace
