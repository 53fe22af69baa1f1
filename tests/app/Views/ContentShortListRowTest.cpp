// Content rows of short lists: the title's fallbacks, the source and date lines of bookmark and
// activity rows, the message colour, and a row without a picture.
#include "Lib/SessionCache.h"
#include "Models/ZRFeedMessageItem.h"
#include "Views/ContentShortListItemView.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using cardfixtures::Change;

namespace {

// Builds feed items from a shared content fixture with a few JSON fields changed, turns them into
// short list view models and checks the resulting texts and colours. Two tests go further and make
// the row view from its model, to check its picture area and its layout. The background image
// field is set to null here for each item, so that no row has a picture to load. The changes are
// taken by value, which leaves the caller's list as it was.
std::shared_ptr<ZRFeedContentItem> rowItem(std::vector<Change> changes) {
    changes.push_back({u"background_image_url"_qs, nullptr});
    return cardfixtures::content(changes);
}

class ContentShortListRowTest : public testsupport::ContainerTest {};

} // namespace

TEST_F(ContentShortListRowTest, TitleFallsBackToTheDescriptionThenToNoDescription) {
    // The first two columns are raw JSON values, quotes included, so \\n here becomes a line break
    // once parsed. A title of only spaces and line breaks counts as empty, and the text that is
    // finally shown has its ends trimmed.
    const std::tuple<const char*, const char*, QString> cases[] = {
        {"\"  Results are in\\n\"", "\"Quarterly\"", u"Results are in"_qs},
        {"\" \\n \"", "\"  Quarterly results \"", u"Quarterly results"_qs},
        {"\"\"", "\" \"", u"No Description"_qs},
    };
    for (const auto& [title, description, shown] : cases) {
        const ContentShortListItemViewModel row(
            rowItem({{u"title"_qs, title}, {u"description"_qs, description}}));
        EXPECT_EQ(row.title.string(), shown) << title;
    }
}

TEST_F(ContentShortListRowTest, SourceCarriesTheLockAndDateTheAgeOfPublishedItemsOnly) {
    const ContentShortListItemViewModel shared(rowItem({{u"can_share"_qs, "true"}}));
    EXPECT_EQ(shared.source->string(), u"Newsroom"_qs);
    const ContentShortListItemViewModel locked(rowItem({{u"can_share"_qs, "false"}}));
    // U+FFFC is Unicode's object replacement character, which holds the place of an inline
    // attachment in a text. The lock thus adds one character and a space before the name.
    EXPECT_EQ(locked.source->string(), QString(QChar(0xFFFC)) + u" Newsroom"_qs);

    const ContentShortListItemViewModel archived(
        rowItem({{u"publication_state"_qs, "\"archived\""}}));
    // An archived item keeps the separator but gets no age after it.
    EXPECT_EQ(archived.date.string(), u" · "_qs);
    const ContentShortListItemViewModel published(
        rowItem({{u"publication_state"_qs, "\"published\""}}));
    EXPECT_TRUE(published.date.string().startsWith(u" · "_qs));
    // The separator alone is three characters long, so anything longer means that an age follows
    // it.
    EXPECT_GT(published.date.length(), 3);
}

TEST_F(ContentShortListRowTest, ActivitySourceNamesTheChannelOrCountsThem) {
    struct Case {
        const char* channels;
        QString source;
        bool dateHasDot;
    };
    // One channel shows its name. If the name is absent or is not a string, the item's own source,
    // Newsroom, is used. Several channels show their count, named or not. An empty list gives no
    // source at all.
    const Case cases[] = {
        {R"([{"id": 3, "name": "News"}])", u"News"_qs, true},
        {R"([{"id": 3}])", u"Newsroom"_qs, true},
        {R"([{"id": 3, "name": 7}])", u"Newsroom"_qs, true},
        {R"([{"id": 3}, {"id": 4}, {"id": 5}])", u"In 3 Channels"_qs, true},
        {"[]", QString(), false},
    };
    for (const Case& c : cases) {
        // Sharing is allowed to keep the lock out of the source, and the item is archived to keep
        // the age out of the date, so both texts can be compared exactly.
        const ActivityShortListItemViewModel row(
            rowItem({{u"content_channels"_qs, c.channels},
                     {u"can_share"_qs, "true"},
                     {u"publication_state"_qs, "\"archived\""}}));
        EXPECT_EQ(row.source->string(), c.source) << c.channels;
        // The dot separates source from date, so it goes when there is no source to separate.
        EXPECT_EQ(row.date.string(), c.dateHasDot ? u" · "_qs : QString()) << c.channels;
    }
}

TEST_F(ContentShortListRowTest, MessageRowsShowTheirColourAndTheIcon) {
    auto envelope = itemfixtures::load(u"content-message.json"_qs);
    // Each call returns a changed envelope that feeds the next one. The colour is #3366CC, and hex
    // 33, 66 and CC are 51, 102 and 204, the values expected below.
    envelope = itemfixtures::varied(envelope, u"border_color"_qs, "\"#3366CC\"");
    envelope = itemfixtures::varied(envelope, u"background_image_url"_qs, nullptr);
    const auto item = std::dynamic_pointer_cast<ZRFeedContentItem>(ZRFeedItem::item(envelope));
    // Makes sure the factory chose the message type; otherwise the checks below would be testing
    // an ordinary content item.
    ASSERT_TRUE(std::dynamic_pointer_cast<ZRFeedMessageItem>(item));
    const auto model = std::make_shared<ContentShortListItemViewModel>(item);
    EXPECT_TRUE(model->isMessageType);
    EXPECT_EQ(model->messageBackgroundColor, ui::Color::rgb255(51, 102, 204));

    // This row is never added to a parent view, so the test owns it and deletes it through the
    // base type.
    const std::unique_ptr<ShortListItemView> view(ContentShortListItemView::make(model));
    auto* row = qobject_cast<ContentShortListItemView*>(view.get());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cardImageView()->backgroundColor(), ui::Color::rgb255(51, 102, 204));
    EXPECT_EQ(row->cardImageView()->image(), ui::Image::named(u"message-card-icon"_qs));
    // Without a picture to load the spinner stops.
    EXPECT_TRUE(testsupport::waitFor([&] { return !row->loadingSpinner()->isAnimating(); }));
    // An ordinary content item has no message colour at all, rather than a default one.
    const ContentShortListItemViewModel plain(rowItem({}));
    EXPECT_FALSE(plain.isMessageType);
    EXPECT_FALSE(plain.messageBackgroundColor);
}

TEST_F(ContentShortListRowTest, TheTitleStaysBelowTheDateLineWithOrWithoutASource) {
    // The empty list gives a row without a source. The item is published, so the date still has an
    // age to show and the date label has text in both rounds.
    for (const char* channels : {R"([{"id": 3, "name": "News"}])", "[]"}) {
        SCOPED_TRACE(channels);
        const auto model = std::make_shared<ActivityShortListItemViewModel>(rowItem(
            {{u"content_channels"_qs, channels}, {u"publication_state"_qs, "\"published\""}}));
        ASSERT_FALSE(model->date.string().isEmpty());
        ui::Window window;
        window.setFrame(QRectF(0, 0, 375, 200));
        ShortListItemView* row = ContentShortListItemView::make(model);
        window.addSubview(row);
        // Left, right and top are pinned but not the bottom, so these constraints leave the row's
        // height open.
        ui::LayoutConstraint::activate({row->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                        row->rightAnchor().constraintEqualTo(window.rightAnchor()),
                                        row->topAnchor().constraintEqualTo(window.topAnchor())});
        window.layoutIfNeeded();
        auto* content = qobject_cast<ContentShortListItemView*>(row);
        EXPECT_GE(content->titleLabel()->frame().top(), content->dateLabel()->frame().bottom());
        EXPECT_GE(content->titleLabel()->frame().top(), content->sourceLabel()->frame().bottom());
        // Guards the comparisons above: with a date label of no height, the title could pass as
        // below it while the line had collapsed.
        EXPECT_GT(content->dateLabel()->frame().height(), 0);
    }
}
