// Channels from the service's JSON to the stored record and on to the value screens use.
#include "Models/Channel.h"
#include "API/ZRJSONDecoder.h"
#include "Models/ChannelObject.h"
#include "Models/ChannelsListDecodable.h"
#include "Models/FollowChannelDecodable.h"

#include "BuildPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

// A file that cannot be opened is reported but does not stop the test: the empty bytes parse to an
// empty object, and decoding that then fails on its missing members.
QJsonValue fixture(const char* name) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + u"/channels/"_qs +
               QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Text that is not valid JSON also ends up as an empty object and then fails to decode. Keep the
// cases below well formed, or one that expects a failure would pass for the wrong reason.
QJsonValue parseChannelJson(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// The day is fixed at 7 March 2019 and does not follow the clock, because it has to match the
// dates in the fixtures.
QDateTime utcToday(int hour, int minute) {
    return QDateTime(QDate(2019, 3, 7), QTime(hour, minute), Qt::UTC);
}

TEST(ChannelTest, ChannelListKeepsTheAnswersOrderAndEveryField) {
    const ChannelsListDecodable list =
        ZRJSONDecoder().decode<ChannelsListDecodable>(fixture("content_channels.json"));
    // Must stop the test when the size is wrong, as the elements are indexed directly below.
    ASSERT_EQ(list.items.size(), 3u);
    const ChannelDecodable& news = list.items[0];
    EXPECT_EQ(news.id.intValue, 12);
    EXPECT_EQ(news.name, u"Company News"_qs);
    EXPECT_EQ(news.description, u"What happens at the company"_qs);
    EXPECT_EQ(news.backgroundImage,
              QUrl(u"https://cdn.example.com/channels/12/banner.png?size=large"_qs));
    EXPECT_EQ(news.lastPublishedAt, utcToday(13, 5));
    EXPECT_EQ(news.followerCount, 128);
    EXPECT_TRUE(news.following);
    EXPECT_TRUE(news.isDefault);

    // Only the required members: no image (null), no date (absent), empty description.
    const ChannelDecodable& events = list.items[1];
    EXPECT_EQ(events.id.intValue, 7);
    EXPECT_EQ(events.description, QString());
    EXPECT_FALSE(events.backgroundImage);
    EXPECT_FALSE(events.lastPublishedAt);
    EXPECT_FALSE(events.following);
    EXPECT_FALSE(events.isDefault);
    EXPECT_EQ(list.items[2].id.intValue, 31);
    EXPECT_EQ(list.items[2].lastPublishedAt, utcToday(13, 5));

    // The answer to a follow request wraps a single channel, which is decoded by the same rules as
    // those in the list.
    const FollowChannelDecodable follow =
        ZRJSONDecoder().decode<FollowChannelDecodable>(fixture("follow_channel.json"));
    EXPECT_EQ(follow.channel.id.intValue, 7);
    EXPECT_EQ(follow.channel.name, u"Events and Meetups"_qs);
    EXPECT_TRUE(follow.channel.following);
    EXPECT_FALSE(follow.channel.lastPublishedAt);
}

TEST(ChannelTest, EveryRequiredMemberIsStrict) {
    // The members stand without braces so that a case can be appended to them, or one of them
    // swapped, before the object is closed.
    const QByteArray valid =
        R"("id":"5","name":"N","description":"D","follower_count":0,"following":false,"default":false)";
    struct Case {
        QByteArray members; // replaces or adds to the valid members
        bool decodes;
    };
    // Unknown members are ignored. The optional ones may be null, but a value that is present must
    // be well formed: an empty address, a date without a time and a time with fractions of a
    // second each fail the channel.
    const std::vector<Case> cases = {
        {"", true},
        {R"(,"unknown":[1,2])", true},
        {R"(,"background_image_url":"")", false},
        {R"(,"background_image_url":"https://e.com/a b")", false},
        {R"(,"last_published_at":"2019-03-07T13:05:00.250Z")", false},
        {R"(,"last_published_at":"2019-03-07")", false},
        {R"(,"last_published_at":null)", true},
    };
    for (const Case& c : cases) {
        // The case text goes behind the valid members, which is why each one starts with a comma:
        // the null date gives {…,"default":false,"last_published_at":null}.
        const QByteArray json = '{' + valid + c.members + '}';
        bool decoded = true;
        try {
            // The decoded channel is thrown away; only whether the call throws matters here.
            ZRJSONDecoder().decode<ChannelDecodable>(parseChannelJson(json));
        } catch (const coding::DecodingError&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes) << json.constData();
    }

    // Each required member mistyped, null or missing fails the channel, and with it the list.
    const std::vector<std::pair<QByteArray, QByteArray>> wrong = {
        {R"("id":"5")", R"("id":5)"},
        {R"("id":"5")", R"("id":"5x")"},
        {R"("name":"N")", R"("name":null)"},
        {R"("description":"D",)", ""},
        {R"("follower_count":0)", R"("follower_count":"0")"},
        {R"("following":false)", R"("following":1)"},
        {R"("default":false)", R"("default":"false")"},
    };
    for (const auto& [good, bad] : wrong) {
        QByteArray members = valid;
        // The first text must occur in `valid` exactly as written. If it does not, nothing is
        // replaced, the list stays valid and the expected throw never comes. The description is
        // removed together with its comma to keep the JSON well formed.
        members.replace(good, bad);
        // A valid channel stands before the broken one, so the throw shows that the list does not
        // skip a bad entry and keep the rest.
        const QByteArray list = R"({"content_channels":[{)" + valid + "},{" + members + "}]}";
        EXPECT_THROW(ZRJSONDecoder().decode<ChannelsListDecodable>(parseChannelJson(list)),
                     coding::DecodingError)
            << members.constData();
    }
}

TEST(ChannelTest, StoredRecordAndScreenValue) {
    const ChannelsListDecodable list =
        ZRJSONDecoder().decode<ChannelsListDecodable>(fixture("content_channels.json"));
    // The index is given by the caller and not taken from the list: the channel at position 0 is
    // stored with index 3, and the screen value must carry that 3 on.
    const ChannelObject record(list.items[0], 3);
    EXPECT_EQ(record.id(), 12);
    EXPECT_EQ(record.index(), 3);
    EXPECT_EQ(record.channelDescription(), u"What happens at the company"_qs);
    // The record keeps the address as text, query included; building a Channel from the record
    // turns it back into a URL.
    EXPECT_EQ(record.backgroundImagePath(),
              u"https://cdn.example.com/channels/12/banner.png?size=large"_qs);
    EXPECT_EQ(record.lastPublishedAt(), utcToday(13, 5));
    EXPECT_TRUE(record.isDefault());
    // A record made from the JSON starts without feed items, since the channel's answer carries
    // none.
    EXPECT_EQ(record.items().count(), 0);

    const Channel channel(record);
    EXPECT_EQ(channel.id, 12);
    EXPECT_EQ(channel.index, 3);
    EXPECT_EQ(channel.name, u"Company News"_qs);
    EXPECT_EQ(channel.description, u"What happens at the company"_qs);
    EXPECT_EQ(channel.backgroundImage, list.items[0].backgroundImage);
    EXPECT_EQ(channel.lastPublishedAt, utcToday(13, 5));
    EXPECT_EQ(channel.followerCount, 128);
    EXPECT_TRUE(channel.following);
    EXPECT_TRUE(channel.isDefault);
    EXPECT_EQ(channel.stringId(), u"12"_qs);

    // No image stays no image; a stored path that is no URL gives none.
    const ChannelObject plain(list.items[1], 0);
    EXPECT_FALSE(plain.backgroundImagePath());
    EXPECT_FALSE(Channel(plain).backgroundImage);
    ChannelObject damaged(list.items[1], 0);
    // The path is damaged in the record because the decoder would already have refused such an
    // address. The Channel is still built, just without an image.
    damaged.setBackgroundImagePath(u"not a url"_qs);
    EXPECT_FALSE(Channel(damaged).backgroundImage);

    // Zero is formatted like any other id and does not become an empty string.
    EXPECT_EQ(Channel(0, 0, {}, {}, {}, {}, false, false, 0).stringId(), u"0"_qs);
}

} // namespace
} // namespace ferrolin
