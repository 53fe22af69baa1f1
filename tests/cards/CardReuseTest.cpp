// A card the table reuses for another row shows nothing of its previous item: for each card
// kind, the state left by the first item (picture, spinner, error text, typed answer) is gone
// once the card shows the second, and a late load for the first never lands.
#include "Views/CallToActionCard.h"
#include "Views/ContentCardSourceView.h"
#include "Views/ImageContentCard.h"
#include "Views/LandscapeContentCard.h"
#include "Views/MessageContentCard.h"
#include "Views/NativeVideoContentCard.h"
#include "Views/PortraitContentCard.h"
#include "Views/QuestionErrorView.h"
#include "Views/VideoContentCard.h"
#include "Views/ZRAnimatedImageView.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRFeedVideoCard.h"
#include "Views/ZRQuestionView.h"

#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ZRFeedQuestionItem.h"
#include "platform/objectdb/Configuration.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// One row of the table below. The test calls make, then showFirst, then gives the card the second
// item and calls expectSecond twice, so expectSecond must only read the card and leave it as it
// was.
struct CardKind {
    const char* name;
    std::function<FeedCard*()> make;
    /// Gives the card its first item and the state that item leaves on it.
    std::function<void(FeedCard&)> showFirst;
    /// The card as it must look with the second item.
    std::function<void(FeedCard&)> expectSecond;
    // Built together with the table, before any card exists, and handed to the card by the test
    // loop rather than by showFirst.
    std::shared_ptr<ZRFeedItem> second;
};

class CardReuseTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
        // The first item's picture comes late, after the card shows the second item.
        service.fail("GET", "/images/red.png",
                     testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
        // The channel the call-to-action items recommend.
        Storage().configureMigration();
        ChannelDecodable channel;
        channel.id.intValue = 9;
        // The call-to-action card builds its content only for a channel found in the store.
        // Without channel 9 it would have nothing to show for either item, and its title check
        // would fail.
        Storage::shared().storeChannels({channel});
    }
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }
    // Initialised when the fixture is constructed, before SetUp() calls configureMigration(), so
    // it holds the configuration that was in force earlier. TearDown() puts that one back for the
    // tests that follow.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    // The quotes are part of the result because a Change carries JSON text: without them the
    // address would not parse as a JSON string.
    std::string imageUrl(const char* name) const {
        return "\"" + service.baseUrl() + "/images/" + name + "\"";
    }
    testservice::TestService service;
};

TEST_F(CardReuseTest, AReusedCardShowsNothingOfItsPreviousItem) {
    // Takes the changes by value and puts the orientation in front of them. Changes are applied in
    // order, so an orientation given by a caller would come later and win.
    const auto landscape = [](std::vector<Change> changes) {
        changes.insert(changes.begin(), {u"orientation"_qs, "\"landscape\""});
        return cardfixtures::content(changes);
    };
    // A Change holds a bare char pointer, so the text behind red.c_str() has to outlive the
    // building of each item. The showFirst functions capture this string by reference and run
    // later, in the loop, while it is still in scope.
    const std::string red = imageUrl("red.png");
    const CardKind kinds[] = {
        {"landscape content",
         [] { return new LandscapeContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(landscape({{u"background_image_url"_qs, red.c_str()}}));
             // Proves that the picture is still on its way when the card is reused. If it had
             // already landed, the late arrival that this test is about would not occur.
             EXPECT_TRUE(static_cast<LandscapeContentCard&>(card).loadingSpinner()->isAnimating());
         },
         [](FeedCard& card) {
             auto& content = static_cast<LandscapeContentCard&>(card);
             // Any picture counts here, still or animated. The second item has no picture address,
             // so whatever the view held would have come from the first item.
             EXPECT_FALSE(content.cardImageView()->hasAnyImage());
             EXPECT_TRUE(content.cardImageView()->isHidden());
             // The first item started the spinner and the second has nothing to load, so the card
             // itself must stop it on reuse instead of leaving that to the first load.
             EXPECT_FALSE(content.loadingSpinner()->isAnimating());
             EXPECT_EQ(content.titleLabel()->attributedText().string(), u"Second"_qs);
         },
         landscape({{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Second\""}})},
        {"portrait content",
         [] { return new PortraitContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(cardfixtures::content({{u"background_image_url"_qs, red.c_str()}}));
             EXPECT_TRUE(static_cast<PortraitContentCard&>(card).loadingSpinner()->isAnimating());
         },
         [](FeedCard& card) {
             auto& content = static_cast<PortraitContentCard&>(card);
             // The same checks as for the landscape card, except that nothing is said here about
             // the picture view being hidden.
             EXPECT_FALSE(content.cardImageView()->hasAnyImage());
             EXPECT_FALSE(content.loadingSpinner()->isAnimating());
             EXPECT_EQ(content.titleLabel()->attributedText().string(), u"Second"_qs);
         },
         cardfixtures::content(
             {{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Second\""}})},
        {"image post", [] { return new ImageContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             // The source_avatar member is removed and source_image_url set, so the poster's
             // avatar depends on the late picture as well as the post itself. Both views have to
             // refuse it after the reuse.
             card.setItem(
                 cardfixtures::item(u"content.json"_qs, {{QString(), "\"content_image\""},
                                                         {u"background_image_url"_qs, red.c_str()},
                                                         {u"source_avatar"_qs, nullptr},
                                                         {u"source_image_url"_qs, red.c_str()}}));
         },
         [](FeedCard& card) {
             auto& image = static_cast<ImageContentCard&>(card);
             EXPECT_FALSE(image.cardImageView()->hasAnyImage());
             EXPECT_TRUE(image.sourceView()->sourceImageView()->image().isNull())
                 << "the previous poster's avatar";
             // This card's text is compared through its description, which is why the second item
             // changes "description" and not "title" as most other rows do.
             EXPECT_EQ(image.descriptionView()->attributedText().string(), u"Second"_qs);
         },
         cardfixtures::item(u"content.json"_qs, {{QString(), "\"content_image\""},
                                                 {u"background_image_url"_qs, nullptr},
                                                 {u"source_avatar"_qs, nullptr},
                                                 {u"source_image_url"_qs, nullptr},
                                                 {u"description"_qs, "\"Second\""}})},
        {"video", [] { return new VideoContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(cardfixtures::item(u"content-video.json"_qs,
                                             {{u"background_image_url"_qs, red.c_str()}}));
         },
         [](FeedCard& card) {
             auto& video = static_cast<VideoContentCard&>(card);
             EXPECT_FALSE(video.cardImageView()->hasAnyImage());
             EXPECT_FALSE(video.loadingSpinner()->isAnimating());
             // The play symbol has to be there for the second video even though it has no picture
             // whose arrival could bring it up.
             EXPECT_FALSE(video.playImageView()->isHidden());
             EXPECT_EQ(video.titleLabel()->attributedText().string(), u"Second"_qs);
         },
         cardfixtures::item(u"content-video.json"_qs,
                            {{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Second\""}})},
        {"question", [] { return new ZRFeedQuestionCard(ui::TableViewCell::Style::Default, {}); },
         [](FeedCard& card) {
             auto& question = static_cast<ZRFeedQuestionCard&>(card);
             question.setItem(cardfixtures::item(u"question.json"_qs,
                                                 {{u"question_type"_qs, "\"text_answer\""}}));
             question.saveButtonPressed(); // required and unanswered
             // Makes sure that there is a message to clear; otherwise the check on the second item
             // would pass without testing anything.
             EXPECT_TRUE(question.errorView()->isShowingMessage());
             // Typed straight into the field and never saved, so this text exists only in the view
             // and is lost unless something carries it over to the next question.
             question.questionView()->textField()->setText(u"half typed"_qs);
         },
         [](FeedCard& card) {
             auto& question = static_cast<ZRFeedQuestionCard&>(card);
             EXPECT_FALSE(question.errorView()->isShowingMessage());
             EXPECT_EQ(question.questionView()->textField()->text(), QString());
             // The card shows the question in capitals, so "Second?" is expected as "SECOND?".
             EXPECT_EQ(question.questionView()->titleLabel()->text(), u"SECOND?"_qs);
         },
         cardfixtures::item(u"question.json"_qs,
                            {{u"id"_qs, "\"124\""}, {u"question_text"_qs, "\"Second?\""}})},
        {"message", [] { return new MessageContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(cardfixtures::item(
                 u"content-message.json"_qs,
                 {{u"title"_qs, "\"First\""}, {u"source_image_url"_qs, red.c_str()}}));
         },
         [](FeedCard& card) {
             auto& message = static_cast<MessageContentCard&>(card);
             // The avatar is the only picture looked at for this kind. The title, like the
             // question's, is expected in capitals.
             EXPECT_TRUE(message.sourceView()->sourceImageView()->image().isNull());
             EXPECT_EQ(message.titleLabel()->attributedText().string(), u"SECOND"_qs);
         },
         cardfixtures::item(u"content-message.json"_qs, {{u"title"_qs, "\"Second\""}})},
        {"welcome", [] { return new ZRFeedVideoCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(cardfixtures::item(u"welcome-video.json"_qs,
                                             {{u"background_image_url"_qs, red.c_str()}}));
         },
         [](FeedCard& card) {
             auto& welcome = static_cast<ZRFeedVideoCard&>(card);
             EXPECT_TRUE(welcome.backgroundImageView()->image().isNull());
             // Unlike the message card, this one shows the title as it was sent.
             EXPECT_EQ(welcome.titleLabel()->text(), u"Second"_qs);
         },
         cardfixtures::item(u"welcome-video.json"_qs,
                            {{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Second\""}})},
        {"native video",
         [] { return new NativeVideoContentCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             auto& video = static_cast<NativeVideoContentCard&>(card);
             video.setItem(cardfixtures::item(
                 u"content-video.json"_qs,
                 {{u"background_image_url"_qs, red.c_str()},
                  {u"publication_state"_qs, "\"published\""},
                  {u"video"_qs, R"({"url": "file:///nonexistent/first.mp4"})"}}));
             // Needs the item set first, since that supplies the video. The file does not exist,
             // but isPlaying() is expected to be true as soon as playback has been asked for, so
             // no real video is needed.
             video.playInPlace();
             EXPECT_TRUE(video.isPlaying());
         },
         [](FeedCard& card) {
             auto& video = static_cast<NativeVideoContentCard&>(card);
             // Checked before the picture and title: a player left running would go on with the
             // first item's video inside the second item's card.
             EXPECT_FALSE(video.isPlaying());
             EXPECT_FALSE(video.cardImageView()->hasAnyImage());
             EXPECT_EQ(video.titleLabel()->attributedText().string(), u"Second"_qs);
         },
         // Another item: the same item again would go on playing, as after a reload.
         cardfixtures::item(u"content-video.json"_qs,
                            {{u"id"_qs, "2"},
                             {u"background_image_url"_qs, nullptr},
                             {u"title"_qs, "\"Second\""},
                             {u"video"_qs, R"({"url": "file:///nonexistent/second.mp4"})"}})},
        {"onboarding",
         [] { return new ZRFeedOnboardingCard(ui::TableViewCell::Style::Default, {}); },
         [](FeedCard& card) {
             auto& onboarding = static_cast<ZRFeedOnboardingCard&>(card);
             onboarding.setItem(cardfixtures::item(u"onboarding.json"_qs));
             // The error is raised for question 12, while the second item has only question 5.
             // Neither the message nor the view of the earlier question may survive the change.
             onboarding.showRequiredError(u"12"_qs);
         },
         [](FeedCard& card) {
             auto& onboarding = static_cast<ZRFeedOnboardingCard&>(card);
             EXPECT_FALSE(onboarding.errorView()->isShowingMessage());
             // An assertion, not an expectation, because the next line reads element 0. It leaves
             // only this function; the loop goes on with its remaining steps.
             ASSERT_EQ(onboarding.questionViews().size(), 1u);
             EXPECT_EQ(onboarding.questionViews()[0]->titleLabel()->text(), u"SECOND?"_qs);
         },
         cardfixtures::item(u"onboarding.json"_qs,
                            {{u"questions"_qs, R"([{"id":"5","question_text":"Second?"}])"}})},
        {"call to action",
         [] { return new CallToActionCard(ui::TableViewCell::Style::Default, {}); },
         [&](FeedCard& card) {
             card.setItem(
                 cardfixtures::item(u"cta.json"_qs, {{u"background_image_url"_qs, red.c_str()}}));
             // As with the landscape card, the running spinner shows that the load is still
             // pending when the card is reused.
             EXPECT_TRUE(static_cast<CallToActionCard&>(card).spinner()->isAnimating());
         },
         [](FeedCard& card) {
             auto& action = static_cast<CallToActionCard&>(card);
             EXPECT_TRUE(action.mainImageView()->image().isNull());
             EXPECT_EQ(action.titleLabel()->text(), u"Second"_qs);
         },
         cardfixtures::item(u"cta.json"_qs,
                            {{u"background_image_url"_qs, nullptr}, {u"title"_qs, "\"Second\""}})},
    };
    for (const CardKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The card is never added to a window, so this pointer is its sole owner and destroys it
        // at the end of each round.
        std::unique_ptr<FeedCard> card(kind.make());
        kind.showFirst(*card);
        // The order in which a table reuses a cell: clear it, give it the new item, then set its
        // expanded state. Clearing after setItem() would wipe the second item instead of the
        // first.
        card->prepareForReuse();
        card->setItem(kind.second);
        card->setExpanded(std::nullopt);
        // Run at once, while the first picture is still held back by its delay of 300, this checks
        // what the card clears by itself.
        kind.expectSecond(*card);
        // The first item's picture has gone out by now, and has had its turn on the main queue.
        ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
        // An answered request only means that the service has sent the picture. The card would
        // receive it through a call on the main queue, so that queue has to run before the last
        // check means anything.
        ASSERT_TRUE(waitForQueuedCalls());
        // The same expectations again: a picture that landed late would pass the first check and
        // fail this one.
        kind.expectSecond(*card);
    }
}

} // namespace
