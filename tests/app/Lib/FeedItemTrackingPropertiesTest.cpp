// The analytics properties of feed items by the feed that shows them.
#include "Lib/FeedItemTrackingProperties.h"
#include "Models/SingleItemFeedSource.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRFeedVideoItem.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Channel and member default to absent, which lets a case add exactly the part whose effect it
// checks.
std::shared_ptr<const FeedSource> source(FeedType type, std::optional<Channel> channel = {},
                                         std::optional<qint64> advocateId = {}) {
    return std::make_shared<FeedSource>(type, std::move(channel), advocateId, std::nullopt);
}

// The filter is set while the pointer is still non-const. The return type then makes the feed
// read-only for the cases.
std::shared_ptr<const FeedSource> homeFiltered(const QString& filterType) {
    FeedFilter filter;
    filter.type = filterType;
    auto home =
        std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt, std::nullopt);
    home->filter = filter;
    return home;
}

// Neither 101 nor 77 turns up in an expected result, so an id taken from the feed instead of from
// the item would show as a mismatch.
std::shared_ptr<const FeedSource> singleItem(std::optional<QString> token,
                                             std::optional<QString> location) {
    return std::make_shared<SingleItemFeedSource>(101, 77, std::move(token), std::move(location),
                                                  false, std::nullopt);
}

Channel channel(qint64 id, const QString& name) {
    Channel result;
    result.id = id;
    result.name = name;
    return result;
}

// Text that does not parse gives an empty object, so a typing error in an expectation appears as a
// mismatch with {}. Objects compare by key and value, so the order of the keys in the text does
// not matter.
QJsonObject json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

TEST(FeedItemTrackingPropertiesTest, PropertiesByFeedAndItem) {
    // The two ids of an item differ, 5 and 50, so that swapping them is noticed. The question has
    // no feed_item_id, and its properties must then leave the key out instead of sending zero or
    // null.
    const auto content = std::make_shared<ZRFeedContentItem>(json(R"({"id":5,"feed_item_id":50})"));
    const auto video = std::make_shared<ZRFeedVideoItem>(json(R"({"id":6,"feed_item_id":60})"));
    const auto question = std::make_shared<ZRFeedQuestionItem>(json(R"({"id":9})"));
    // A case without a position expects no "position" key, whereas position 0 is a real value and
    // must be sent.
    struct Case {
        const char* what;
        std::shared_ptr<const FeedSource> source;
        std::shared_ptr<ZRFeedItem> item;
        std::optional<int> position;
        const char* expected;
    };
    // The location follows the feed type, and two types can share one, as posts and the submission
    // summary do. A home filter replaces "personalized_feed" with its own type, and an empty
    // filter type removes the location altogether. Channel keys appear for a channel feed alone,
    // so the home feed that carries channel 2 sends none, while its member 8 still gives
    // profile_id.
    const std::vector<Case> cases = {
        {"no source", nullptr, content, {}, R"({"content_id":5,"feed_item_id":50})"},
        {"no source, question", nullptr, question, {}, R"({"content_id":9})"},
        {"home", source(FeedType::home), content, 0,
         R"({"location":"personalized_feed","content_id":5,"feed_item_id":50,"position":0})"},
        {"home filtered", homeFiltered(u"Top Stories"_qs), video, 3,
         R"({"location":"Top Stories","content_id":6,"feed_item_id":60,"position":3})"},
        {"home, empty filter type", homeFiltered(QString()), question, {}, R"({"content_id":9})"},
        {"channel",
         source(FeedType::channel, channel(1001, u"News"_qs)),
         question,
         {},
         R"({"location":"channel","content_id":9,"content_channel_id":1001,
             "content_channel_name":"News"})"},
        {"channel without channel",
         source(FeedType::channel),
         question,
         {},
         R"({"location":"channel","content_id":9})"},
        {"bookmarks of member 7",
         source(FeedType::bookmarks, {}, 7),
         question,
         {},
         R"({"location":"bookmarks","content_id":9,"profile_id":7})"},
        {"home with a channel and a member",
         source(FeedType::home, channel(2, u"x"_qs), 8),
         question,
         {},
         R"({"location":"personalized_feed","content_id":9,"profile_id":8})"},
        {"posts",
         source(FeedType::posts),
         question,
         {},
         R"({"location":"recent_activity","content_id":9})"},
        {"submission summary",
         source(FeedType::submissionSummary),
         question,
         {},
         R"({"location":"recent_activity","content_id":9})"},
        {"search results",
         source(FeedType::searchResults),
         question,
         {},
         R"({"location":"search_results","content_id":9})"},
        {"deep link",
         singleItem(u"c-1"_qs, u"email_deeplink"_qs),
         content,
         {},
         R"({"location":"email_deeplink","content_id":5,"feed_item_id":50,"tok":"c-1"})"},
        {"deep link without location",
         singleItem(u"c-1"_qs, {}),
         question,
         {},
         R"({"content_id":9,"tok":"c-1"})"},
        {"deep link without token",
         singleItem({}, u"push_deeplink"_qs),
         question,
         {},
         R"({"location":"push_deeplink","content_id":9})"},
    };
    for (const Case& c : cases) {
        const FeedItemTrackingProperties tracking(c.source);
        // Whole objects are compared, so an extra key fails a case just as a missing one does.
        EXPECT_EQ(tracking.properties(*c.item, c.position), json(c.expected)) << c.what;
    }

    // Only the feed of a single item brings a location and a token of its own.
    for (const auto& other :
         {std::shared_ptr<const FeedSource>(), source(FeedType::bookmarks, {}, 7),
          source(FeedType::channel, channel(1, u"a"_qs))}) {
        // The list includes a null source, which the constructor must accept.
        const FeedItemTrackingProperties tracking(other);
        EXPECT_FALSE(tracking.customLocation || tracking.deeplinkCampaignToken);
    }

    // The owner's later changes, and an override of the location, show in the next properties.
    FeedItemTrackingProperties changed;
    // With no feed to take a location from, the custom one is used.
    changed.customLocation = u"likes"_qs;
    changed.deeplinkCampaignToken = u"t"_qs;
    EXPECT_EQ(changed.properties(*question),
              json(R"({"location":"likes","content_id":9,"tok":"t"})"));
    // Once a feed with a location of its own is set, that location wins over the custom one:
    // "likes" gives way to "bookmarks". The token does not depend on the feed and stays.
    changed.feedSource = source(FeedType::bookmarks);
    EXPECT_EQ(changed.properties(*question),
              json(R"({"location":"bookmarks","content_id":9,"tok":"t"})"));
    // properties() has to ask the virtual location() for this to work. If it worked out the
    // location directly, a subclass could not replace it.
    class Overridden : public FeedItemTrackingProperties {
    public:
        using FeedItemTrackingProperties::FeedItemTrackingProperties;
        std::optional<QString> location() const override { return u"explore"_qs; }
    };
    // The feed has no channel, so the overridden location is the one thing besides the content id
    // that can appear.
    const Overridden overridden(source(FeedType::channel));
    EXPECT_EQ(overridden.properties(*question), json(R"({"location":"explore","content_id":9})"));
}

} // namespace
