/*
 * Checks how a feed item is read from an attributes dictionary and what is then derived from it.
 * Most tests load one fixture, replace a single member and build the item again, so a failure
 * points at that member. Reading is lenient: a value of the wrong kind leaves a default and does
 * not stop construction. Derived values such as the source name, the viewed state and the comments
 * address take the current program as an argument, which may be empty. Only the factory at the end
 * can refuse an element, by returning null.
 */
#include "Models/ZRFeedContentItem.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A fixture without this member would yield an empty object, and items built from it would carry
// defaults.
QJsonObject attributes(const char* fixture) {
    return itemfixtures::load(QString::fromUtf8(fixture)).value(u"attributes"_qs).toObject();
}

Program programNamed(const QString& name, bool contentViewedEnabled,
                     const std::optional<QUrl>& commentsRoot) {
    // The ids are given as text because the factory refuses numbers, and the result is
    // dereferenced unchecked. The fields under test are set directly afterwards, which bypasses
    // the JSON rules.
    Program program = *Program::fromJSON(QJsonObject{{u"id"_qs, u"31"_qs},
                                                     {u"default_content_channel_id"_qs, u"1"_qs},
                                                     {u"slug"_qs, u"acme"_qs}});
    program.name = name;
    program.contentViewedEnabled = contentViewedEnabled;
    program.tameruneRootUrl = commentsRoot;
    return program;
}

} // namespace

TEST(ZRFeedContentItemTest, DefaultsOfAnEmptyDictionary) {
    // The braces matter: with parentheses this line would declare a function taking a function,
    // and no item would be built.
    const ZRFeedContentItem item{QJsonObject()};
    // Missing dates read as the start of 1970 and not as invalid dates, so code that shows a date
    // has to treat that moment as "not given".
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    EXPECT_EQ(item.Id, -1);
    EXPECT_EQ(item.type, ZRFeedItemType::empty_state);
    EXPECT_TRUE(item.contentHost.isEmpty() && item.title.isEmpty() && item.sourceName.isEmpty() &&
                item.itemDescription.isEmpty() && item.publicationState.isEmpty());
    EXPECT_EQ(item.orientation, u"landscape"_qs);
    EXPECT_EQ(item.feedItemId, -1);
    EXPECT_EQ(item.publishedAt, epoch);
    EXPECT_EQ(item.updatedAt, epoch);
    EXPECT_TRUE(item.contentChannels.empty() && item.buttons.empty() &&
                item.reactionCounts.empty() && item.contentChannelIDs.isEmpty());
    EXPECT_FALSE(item.contentUrl || item.backgroundImageUrl || item.submitterID ||
                 item.commentsCount || item.sourceAvatar || item.internalContent);
    EXPECT_FALSE(item.liked || item.viewed || item.isBookmarked || item.canShare ||
                 item.isFeatured || item.commentable);
    EXPECT_EQ(item.likesCount(), 0);
    EXPECT_FALSE(item.firstButtonText());
    EXPECT_TRUE(item.publishedTimeText().isEmpty());
}

TEST(ZRFeedContentItemTest, LenientReadsOfEachMember) {
    const ZRFeedContentItem full{attributes("content.json")};
    EXPECT_EQ(full.Id, 501);
    EXPECT_EQ(full.likesCount(), 12);
    EXPECT_EQ(full.firstButtonText(), u"Read more"_qs);
    EXPECT_TRUE(full.isPortrait() && full.isPublished() && full.isBookmarked);
    EXPECT_EQ(full.sourceAvatar->url, QUrl(u"https://cdn.example.com/avatar.png"_qs));
    // Converted to UTC first, so that the expectation does not depend on the time zone of the
    // machine.
    EXPECT_EQ(full.publishedAt.toUTC(), QDateTime(QDate(2019, 3, 7), QTime(13, 5), Qt::UTC));

    struct Case {
        const char* key;
        const char* json;
        std::function<bool(const ZRFeedContentItem&)> holds;
    };
    // Strictness differs by member. The number 1 sets "liked" but not "is_commentable", which
    // wants a real true. The text "7001" is refused as a feed item id and leaves -1, yet the
    // item's own id is read from the text "42". A text count for likes empties the whole map of
    // counts, while a null merely reads as zero likes.
    const std::vector<Case> cases = {
        {"liked", "1", [](const auto& i) { return i.liked; }},
        {"liked", "true", [](const auto& i) { return i.liked; }},
        {"liked", "0", [](const auto& i) { return !i.liked; }},
        {"liked", R"("true")", [](const auto& i) { return !i.liked; }},
        {"is_commentable", "true", [](const auto& i) { return i.commentable; }},
        {"is_commentable", "1", [](const auto& i) { return !i.commentable; }},
        {"feed_item_id", R"("7001")", [](const auto& i) { return i.feedItemId == -1; }},
        {"submitter_id", R"("4")", [](const auto& i) { return !i.submitterID; }},
        {"submitter_id", "4", [](const auto& i) { return i.submitterID == 4; }},
        {"comment_count", "2", [](const auto& i) { return i.commentsCount == 2; }},
        {"orientation", R"("square")",
         [](const auto& i) { return i.isSquare() && !i.isPortrait(); }},
        {"orientation", R"("SQUARE")",
         [](const auto& i) { return !i.isSquare() && !i.isPortrait(); }},
        {"reaction_counts", R"({"likes":null})", [](const auto& i) { return i.likesCount() == 0; }},
        {"reaction_counts", R"({"claps":3})", [](const auto& i) { return i.likesCount() == 0; }},
        {"reaction_counts", R"({"likes":"3"})",
         [](const auto& i) { return i.reactionCounts.empty(); }},
        {"published_at", R"("2019-03-07")",
         [](const auto& i) { return i.publishedAt.toSecsSinceEpoch() == 0; }},
        {"content_url", R"("")", [](const auto& i) { return !i.contentUrl; }},
        {"content_channel_ids", "[3]", [](const auto& i) { return i.contentChannelIDs.isEmpty(); }},
        {"source_avatar", R"("#fff")", [](const auto& i) { return !i.sourceAvatar; }},
        {"buttons", R"({"type":"label"})", [](const auto& i) { return !i.hasButtons(); }},
        {"source_type", R"("submitted")", [](const auto& i) { return i.isSubmitted(); }},
        {"publication_state", R"("archived")",
         [](const auto& i) { return i.isArchived() && !i.isPublished(); }},
        {"id", R"("42")", [](const auto& i) { return i.Id == 42; }},
        {"id", R"("4x2")", [](const auto& i) { return i.Id == -1; }},
        {"id", R"("")", [](const auto& i) { return i.Id == -1; }},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy of the fixture, and the insert replaces the value under that
        // key, so no case sees the change made by an earlier one.
        QJsonObject json = attributes("content.json");
        json.insert(QString::fromUtf8(c.key), itemfixtures::value(c.json));
        EXPECT_TRUE(c.holds(ZRFeedContentItem(json))) << c.key << "=" << c.json;
    }
}

TEST(ZRFeedContentItemTest, TitleAndDescriptionReadBackAsGivenInEveryScript) {
    // A long text mostly of Latin-1 that ends beyond it, and the reverse, alongside short ones:
    // the model keeps Latin-1 texts in a form of its own and must give every text back whole.
    const QString words = QString(u"abc défg "_qs).repeated(50000);
    const std::vector<QString> texts = {
        u""_qs,
        u"Quarterly results"_qs,
        u"Café, naïve, ÿ and ß"_qs,
        u"Καλημέρα κόσμε"_qs,
        u"Ready? 🚀 Go"_qs,
        words,
        words + u"Ω"_qs,
        u"😀"_qs + words,
    };
    for (const QString& text : texts) {
        // Cuts the label to 30 characters, since the long texts would flood the output of a
        // failure.
        SCOPED_TRACE(text.left(30).toStdString());
        QJsonObject json = attributes("content.json");
        json.insert(u"title"_qs, text);
        // The suffix keeps the description different from the title even when the text is empty,
        // which the last check in the loop relies on.
        json.insert(u"description"_qs, text + u" more"_qs);
        const ZRFeedContentItem item(json);
        EXPECT_EQ(item.title.toString(), text);
        EXPECT_EQ(QString(item.itemDescription), text + u" more"_qs);
        // Sizes count UTF-16 units as QString does, so an emoji counts as two on both sides,
        // whichever form the model keeps.
        EXPECT_EQ(item.title.size(), text.size());
        EXPECT_EQ(item.title.isEmpty(), text.isEmpty());
        EXPECT_TRUE(item.title == text);
        EXPECT_FALSE(item.title == text + u"!"_qs);
        EXPECT_FALSE(item.itemDescription == item.title);
    }
}

TEST(ZRFeedContentItemTest, ChannelTextSeparatesOnlyTheNamesAdded) {
    struct Case {
        const char* channels;
        QString text;
        std::vector<QUrl> links;
    };
    const QUrl news(u"zr://3"_qs), sales(u"zr://9"_qs);
    // A channel needs a numeric id and a name to be added. When the second is skipped for its text
    // id the result is "News" with no trailing comma, and when the first is skipped there is no
    // leading one. A skipped middle entry leaves a single separator between its neighbours.
    const std::vector<Case> cases = {
        {R"([{"id":3,"name":"News"},{"id":9,"name":"Sales"}])", u"News, Sales"_qs, {news, sales}},
        {R"([{"id":3,"name":"News"},{"id":"9","name":"Sales"}])", u"News"_qs, {news}},
        {R"([{"id":"3","name":"News"},{"id":9,"name":"Sales"}])", u"Sales"_qs, {sales}},
        {R"([{"id":3,"name":"News"},{"name":"X"},{"id":9,"name":"Sales"}])",
         u"News, Sales"_qs,
         {news, sales}},
        {R"([{"id":3}])", QString(), {}},
    };
    for (const Case& c : cases) {
        QJsonObject json;
        json.insert(u"content_channels"_qs, itemfixtures::value(c.channels));
        const ui::AttributedString text = ZRFeedContentItem(json).channelsAttributedText();
        EXPECT_EQ(text.string(), c.text) << c.channels;
        std::vector<QUrl> links;
        for (const ui::AttributedString::Run& run : text.runs()) {
            EXPECT_EQ(run.attributes.font, ui::Font::system(14)) << c.channels;
            EXPECT_EQ(run.attributes.paragraphStyle->minimumLineHeight, 26);
            EXPECT_EQ(run.attributes.paragraphStyle->maximumLineHeight, 26);
            // Runs without a link are passed over here, though their font and line height have
            // been checked above. The links must then match the added names in number and order.
            if (run.attributes.link)
                links.push_back(*run.attributes.link);
        }
        EXPECT_EQ(links, c.links) << c.channels;
    }
}

TEST(ZRFeedContentItemTest, ValuesThatFollowTheCurrentProgram) {
    QJsonObject json = attributes("content.json");
    // Emptying the source name forces the fall back to the program's name; the unchanged fixture
    // further down shows that "Newsroom" wins when it is there.
    json.insert(u"source_name"_qs, u""_qs);
    // The item has to be viewed, or the differing results below would not be down to the program's
    // flag.
    json.insert(u"viewed"_qs, true);
    const ZRFeedContentItem item(json);
    const Program viewedShown =
        programNamed(u"Acme"_qs, true, QUrl(u"https://comments.example.com/acme"_qs));
    // Differs from the other program in two ways, the flag and the missing comments root, so it
    // serves both groups of checks.
    const Program viewedHidden = programNamed(u"Acme"_qs, false, std::nullopt);

    EXPECT_EQ(item.sourceDisplayName(viewedShown), u"Acme"_qs);
    // With neither a source name nor a program there is nothing to show, and the answer is an
    // empty string.
    EXPECT_EQ(item.sourceDisplayName(std::nullopt), QString());
    EXPECT_EQ(ZRFeedContentItem(attributes("content.json")).sourceDisplayName(viewedShown),
              u"Newsroom"_qs);
    EXPECT_TRUE(item.showsViewedState(viewedShown));
    EXPECT_FALSE(item.showsViewedState(viewedHidden));
    EXPECT_FALSE(item.showsViewedState(std::nullopt));
    // Needs the item's id and not an item: the path "contents/501/comments" is appended to the
    // program's root. Without a root or a program there is no address.
    EXPECT_EQ(ZRFeedContentItem::commentsURL(501, viewedShown),
              QUrl(u"https://comments.example.com/acme/contents/501/comments"_qs));
    EXPECT_FALSE(ZRFeedContentItem::commentsURL(501, viewedHidden));
    EXPECT_FALSE(ZRFeedContentItem::commentsURL(501, std::nullopt));
}

TEST(ZRFeedContentItemTest, EqualityOverWhatACardShows) {
    // Builds a new item per call, so equality cannot come from comparing an object with itself and
    // a change to one leaves the next untouched.
    const auto item = [] { return ZRFeedContentItem(attributes("content.json")); };
    EXPECT_TRUE(item().isEqual(item()));
    // Each function alters one field to a value the fixture does not have, for example 13 likes
    // against 12 and id 502 against 501. A field added to the comparison needs an entry here.
    const std::vector<std::function<void(ZRFeedContentItem&)>> changes = {
        [](auto& i) { i.liked = !i.liked; },
        [](auto& i) { i.viewed = !i.viewed; },
        [](auto& i) { i.isBookmarked = !i.isBookmarked; },
        [](auto& i) { i.reactionCounts[u"likes"_qs] = 13; },
        [](auto& i) { i.publicationState = u"archived"_qs; },
        [](auto& i) { i.updatedAt = i.updatedAt.addSecs(1); },
        [](auto& i) { i.Id = 502; },
    };
    for (size_t n = 0; n < changes.size(); ++n) {
        ZRFeedContentItem changed = item();
        changes[n](changed);
        EXPECT_FALSE(item().isEqual(changed)) << "change " << n;
    }
    // What a card does not show does not count; another class never equals.
    ZRFeedContentItem retitled = item();
    retitled.title = u"Other"_qs;
    EXPECT_TRUE(item().isEqual(retitled));
    // Built from the same attributes but as the base class, so the difference in type alone must
    // make them unequal.
    EXPECT_FALSE(item().isEqual(ZRFeedItem(attributes("content.json"))));

    // Content messages are the one type in this list; adding another type to it has to be
    // reflected here.
    EXPECT_EQ(ZRFeedContentItem::typesNotMarkedViewed(),
              std::vector<ZRFeedItemType>{ZRFeedItemType::content_message});
}

TEST(ZRFeedContentItemTest, ElementFactory) {
    struct Case {
        const char* envelope;
        std::optional<ZRFeedItemType> type;
    };
    // Type names are case-sensitive, and the attributes must be present even if empty.
    // "empty_state" is refused here, although it is the type an item has when built directly from
    // an empty dictionary.
    const std::vector<Case> cases = {
        {R"({"type":"content","attributes":{}})", ZRFeedItemType::content},
        {R"({"type":"content_image","attributes":{"id":"42"}})", ZRFeedItemType::content_image},
        {R"({"type":"Content","attributes":{}})", std::nullopt},
        {R"({"type":"empty_state","attributes":{}})", std::nullopt},
        {R"({"type":"content"})", std::nullopt},
        {R"({"attributes":{}})", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<ZRFeedItem> item =
            ZRFeedItem::item(itemfixtures::value(c.envelope).toObject());
        // The result may be null, so the type is read behind a check; an empty optional stands for
        // a refused element in the comparison.
        EXPECT_EQ(item ? std::optional(item->type) : std::nullopt, c.type) << c.envelope;
        if (item) {
            // The factory returns a pointer to the base class, so the cast is what proves that the
            // fuller content item was created.
            EXPECT_TRUE(std::dynamic_pointer_cast<ZRFeedContentItem>(item)) << c.envelope;
        }
    }
}
