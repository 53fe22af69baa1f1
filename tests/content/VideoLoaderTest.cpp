// Video credentials from the test service: the request the loader sends, and what it makes of
// answers of every shape.
#include "tests/content/ContentActionsFixture.h"

#include "API/ZRVideoLoader.h"
#include "Models/ZRFeedVideoItem.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

// Sends the loader's credentials request to a routed test service and checks the resulting asset
// or error; the table test below calls the static parser directly, with no client or session.
class VideoLoaderTest : public ContentActionsTest {};

TEST_F(VideoLoaderTest, TheCredentialsGiveTheAddressAndItsCookieHeader) {
    service.route("GET", "/api/v2/feed/471/video/credentials",
                  [](const testservice::RecordedRequest&) {
                      testservice::Response answer;
                      // Each cookie is an object under its name, with the text in "value"; the
                      // loader joins them into one header.
                      answer.body = R"({"video_url":"https://video.example/471.m3u8",
                                        "cookies":{"a":{"value":"1"},"b":{"value":"2"}}})";
                      return answer;
                  });
    ZRVideoLoader loader(client, session);
    ZRFeedVideoItem item{QJsonObject{}};
    // The item is built from empty JSON, so the id that goes into the request path is set by hand.
    item.Id = 471;
    std::optional<VideoAsset> asset;
    // Kept apart from the asset: an empty asset could mean a failure or an answer still to come.
    bool called = false;
    loader.load(item,
                [&](const std::optional<VideoAsset>& loaded, const std::optional<ZRAPIError>&) {
                    asset = loaded;
                    called = true;
                });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->url, QUrl(u"https://video.example/471.m3u8"_qs));
    // Either order passes, since the order of the cookies carries no meaning.
    EXPECT_TRUE(asset->cookieHeader == "a=1; b=2" || asset->cookieHeader == "b=2; a=1");
    const auto sent = service.requestsTo("GET", "/api/v2/feed/471/video/credentials");
    ASSERT_EQ(sent.size(), 1u);
    // The program comes from the session, not from the item, which has only its id.
    EXPECT_EQ(sent[0].queryItems.find("program_id")->second, "101");

    // A failed request passes the client's error on.
    service.fail("GET", "/api/v2/feed/471/video/credentials", testservice::Failure{});
    std::optional<ZRAPIError> error;
    // Still true from the first load; left so, the wait below would end before the second answer.
    called = false;
    loader.load(item, [&](const std::optional<VideoAsset>& loaded,
                          const std::optional<ZRAPIError>& failure) {
        EXPECT_FALSE(loaded);
        error = failure;
        called = true;
    });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(error);
    // A default Failure is answered with status 500.
    EXPECT_EQ(error->status(), 500);
}

TEST(VideoAssetTest, AnswersWithoutAUsableAddressGiveNoAsset) {
    struct Row {
        const char* answer;
        bool asset;
        QByteArray header;
    };
    // An asset needs a web address in text form and a cookies object, which may be empty: the same
    // address fails without "cookies" and passes with {}. Cookies that cannot be used are dropped
    // one by one without losing the asset. In the last row "a" is not an object and the value of
    // "b" is a number, so "c=3" is what remains.
    const std::vector<Row> rows{
        {R"({})", false, ""},
        {R"({"video_url":"https://v.example/1.mp4"})", false, ""},
        {R"({"video_url":7,"cookies":{}})", false, ""},
        {R"({"video_url":"not a url","cookies":{}})", false, ""},
        {R"({"video_url":"file:///etc/passwd","cookies":{}})", false, ""},
        {R"({"video_url":"https://v.example/1.mp4","cookies":{}})", true, ""},
        {R"({"video_url":"https://v.example/1.mp4","cookies":{"a":"x","b":{"value":2},"c":{"value":"3"}}})",
         true, "c=3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        const auto asset =
            ZRVideoLoader::asset(QJsonDocument::fromJson(QByteArray(row.answer)).object());
        // Fatal, so the header is compared only where the row and the parser agree on an asset.
        ASSERT_EQ(asset.has_value(), row.asset);
        if (asset) {
            EXPECT_EQ(asset->cookieHeader, row.header);
        }
    }
}

} // namespace
