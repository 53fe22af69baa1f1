// Message cards: the headline and body centred in a tinted bubble, the poster's row under it.
#include "Views/MessageContentCard.h"
#include "Views/ContentCardDescriptionView.h"
#include "Views/ContentCardHudView.h"
#include "Views/ContentCardSourceView.h"
#include "Views/MessageContentCardViewModel.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/CardTest.h"
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// The cast gives a null pointer if the fixture's item is not a content item, and the callers use
// the result without asking.
std::shared_ptr<ZRFeedContentItem> message(const std::vector<Change>& changes) {
    return std::dynamic_pointer_cast<ZRFeedContentItem>(
        cardfixtures::item(u"content-message.json"_qs, changes));
}

class MessageContentCardTest : public cardfixtures::CardTest<MessageContentCard> {
protected:
    MessageContentCardTest() : CardTest(u"MessageContentCard"_qs) {}
};

// The view model needs only an item, so this is a plain TEST without the card and window of the
// fixture below.
TEST(MessageContentCardViewModelTest, TrimsTextsAndSpacesThemOnlyWhenBothAreThere) {
    struct Case {
        const char* title;
        const char* description;
        std::optional<QString> messageTitle;
        std::optional<QString> messageDescription;
        int offset;
    };
    // Texts are trimmed and the headline is put in capitals. The 6 points between headline and
    // body are added only when both are left after trimming: a body of blanks, as in row three,
    // counts as missing and brings the offset back to 0.
    const Case cases[] = {
        {"\"  Town hall \\n\"", "\"\\n Friday at ten  \"", u"TOWN HALL"_qs, u"Friday at ten"_qs, 6},
        {"\"\"", "\"Friday at ten\"", std::nullopt, u"Friday at ten"_qs, 0},
        {"\"Town hall\"", "\" \\n \"", u"TOWN HALL"_qs, std::nullopt, 0},
        {nullptr, nullptr, std::nullopt, std::nullopt, 0},
    };
    for (const Case& test : cases) {
        const MessageContentCardViewModel model(
            message({{u"title"_qs, test.title}, {u"description"_qs, test.description}}));
        // Mapping optional to optional keeps a missing text distinct from an empty one, which a
        // bare string could not do.
        const auto text = [](const std::optional<ui::AttributedString>& string) {
            return string ? std::optional<QString>(string->string()) : std::nullopt;
        };
        EXPECT_EQ(text(model.messageTitle()), test.messageTitle);
        EXPECT_EQ(text(model.messageDescription()), test.messageDescription);
        EXPECT_EQ(model.descriptionOffset(), test.offset);
        EXPECT_TRUE(model.isShareHidden());
    }
    // The colour comes from the message fixture itself. An item of another kind has none to offer
    // and falls back to black.
    EXPECT_EQ(MessageContentCardViewModel(message({})).borderColor(),
              ui::Color::rgb255(0x1A, 0x2B, 0x3C));
    EXPECT_EQ(MessageContentCardViewModel(cardfixtures::content()).borderColor(),
              ui::Color::black())
        << "an item of another kind";
    // Sharing stays hidden even for an item that explicitly allows it, so the item's own flag has
    // no say here.
    EXPECT_TRUE(MessageContentCardViewModel(cardfixtures::content({{u"can_share"_qs, "true"}}))
                    .isShareHidden());
}

TEST_F(MessageContentCardTest, TheBubbleSitsUnderTheTagRowAndTheSourceRowOverTheToolBar) {
    struct Case {
        std::vector<Change> changes;
        double bubbleTop;
        double sourceBottom;
    };
    const char* published = "\"published\"";
    // With a tag row the bubble starts at 35 + 8 = 43, without one at 8. The last row leaves the
    // fixture's publication state alone and gets 16 points under the source row, where the
    // published rows get 41.
    const Case cases[] = {
        {{{u"buttons"_qs, "[{\"button_text\": \"Notice\"}]"}, {u"publication_state"_qs, published}},
         43,
         41},
        {{{u"publication_state"_qs, published}}, 8, 41},
        {{}, 8, 16},
    };
    for (const Case& test : cases) {
        // The table is const, so each case works on a copy. Both texts are added to it because the
        // 6 points checked between headline and body exist only when both are present.
        auto changes = test.changes;
        changes.push_back({u"title"_qs, "\" Town hall \""});
        changes.push_back({u"description"_qs, "\"Friday at ten\""});
        show(message(changes));
        const QRectF bubble = frameInCard(card->bubbleContainer());
        EXPECT_EQ(bubble.top(), test.bubbleTop);
        EXPECT_EQ(bubble.left(), 8);
        // A margin of 8 on either side of the 375-point card leaves a bubble 359 points wide.
        EXPECT_EQ(bubble.right(), 375 - 8);
        EXPECT_EQ(frameInCard(card->titleLabel()).top(), bubble.top() + 16);
        EXPECT_EQ(frameInCard(card->descriptionView()).top(),
                  frameInCard(card->titleLabel()).bottom() + 6);
        EXPECT_EQ(frameInCard(card->sourceView()).top(), bubble.bottom() + 6);
        EXPECT_EQ(frameInCard(card->mainContainer()).bottom() -
                      frameInCard(card->sourceView()).bottom(),
                  test.sourceBottom);
        EXPECT_EQ(card->titleLabel()->attributedText().string(), u"TOWN HALL"_qs);
        EXPECT_EQ(card->bubbleBackgroundImage()->tintColor(), ui::Color::rgb255(0x1A, 0x2B, 0x3C));
        EXPECT_FALSE(card->cardImageView()->superview()) << "a message has no picture";
    }
}

TEST_F(MessageContentCardTest, ATapOpensTheItemAndTogglesALongBodyAndTheAvatarOpensThePoster) {
    // Thirty repeats of a 36-character sentence make 1080 characters, enough to be cut short with
    // a button for more. The string is named so that its buffer is still there when the item is
    // built from it.
    const std::string body =
        "\"" + QString(u"A line of the message that goes on. "_qs).repeated(30).toStdString() +
        "\"";
    show(message({{u"description"_qs, body.c_str()}}));
    ContentCardDescriptionView* text = card->descriptionView();
    // The tap below can only expand a body that was cut short, so the test stops here if it was
    // not.
    ASSERT_FALSE(text->isMoreButtonHidden());

    testsupport::tapAt(window, card->titleLabel()->convertTo(QPointF(5, 5), nullptr));
    // No change sets an id, so 505 is the fixture's own. The single tap has two effects: it opens
    // the item and it expands the text.
    EXPECT_EQ(actions->opened, std::vector<qint64>{505});
    EXPECT_EQ(text->isExpanded(), true);
    ASSERT_EQ(actions->expansions.size(), 1u);

    ui::ImageView* avatar = card->sourceView()->sourceImageView();
    testsupport::tapAt(window, avatar->convertTo(avatar->bounds().center(), nullptr));
    EXPECT_EQ(actions->avatars, std::vector<qint64>{505});
    EXPECT_EQ(actions->opened.size(), 1u) << "the avatar's tap is not the card's";
}

} // namespace
