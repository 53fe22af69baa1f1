// What a member reads when an answer of the service cannot be read, on the feed (the toast shows
// the failed fetch's title) and in the assistant's conversation (its error row): the reading
// error's own sentence (a value that is missing, or one not in the correct format), or the
// app's sentence for an answer of the wrong kind, never the place in the answer where reading
// failed nor the name of a type. That place goes to the log, once.
#include "API/AssistantAPI.h"
#include "API/ProfileAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRFeedAPIFactory.h"
#include "Lib/AssistantStore.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/Tracker.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "platform/objectdb/Configuration.h"
#include "tests/support/Gzipped.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SeededSession.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QRegularExpression>

using namespace ferrolin;
using testsupport::answer;

namespace {

class UnreadableAnswerTextsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        Storage().configureMigration();
        session.setSessionId(u"s-1"_qs);
        session.setProgram(program101());
        session.setProgramMembership(testsupport::seededMembership());
        bool fetched = false;
        ProfileAPI profiles(clientAt("/api/v2"), session);
        profiles.getProfile(5, [&](const auto&, const auto&) { fetched = true; });
        ASSERT_TRUE(waitFor([&] { return fetched; }));
        ASSERT_TRUE(session.profile());
        assistant = std::make_shared<AssistantAPI>(clientAt("/api"), session);
        bool loaded = false;
        assistant->getBootstrap([&](const auto&, const auto&) { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        feeds = std::make_shared<ZRFeedAPIFactory>(clientAt("/api/v2"), std::make_shared<Storage>(),
                                                   nullptr, std::make_shared<NonFatalErrorLog>());
    }
    void TearDown() override {
        Storage::shared().deleteAllObjects(AssistantStore::shared());
        objectdb::Configuration::setDefaultConfiguration(previous);
    }

    static Program program101() {
        return *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                              {u"default_content_channel_id"_qs, u"1001"_qs},
                                              {u"slug"_qs, u"northwind"_qs},
                                              {u"name"_qs, u"Northwind Voices"_qs}});
    }

    std::shared_ptr<ZRAPIClient> clientAt(const std::string& path) {
        const QUrl base(QString::fromStdString(service.baseUrl() + path));
        return std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    }

    /// The seeded answer at `path` with the first value of `member` replaced by `value`.
    std::string seededWith(const std::string& path, const std::string& member,
                           const std::string& value) const {
        std::string body = testservice::ServiceUrl::seededFile(path, service.baseUrl());
        const std::string key = "\"" + member + "\": \"";
        const std::size_t start = body.find(key);
        EXPECT_NE(start, std::string::npos) << member;
        const std::size_t from = start + key.size();
        return body.replace(from, body.find('"', from) - from, value);
    }

    /// The title of the failed home feed fetch: the text of the toast the feed screen shows.
    QString feedText() {
        std::optional<ZRFeedAPIFactory::Result> outcome;
        feeds->fetch(
            std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt, program101()),
            20, [&](bool, const ZRFeedAPIFactory::Result& result) { outcome = result; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        if (!outcome || !outcome->error)
            return u"(no error)"_qs;
        return outcome->error->title();
    }

    /// The last row of the assistant's conversation after a search, as "<row kind>: <text>"
    /// (a category's conversation opens at once, so the search's answer comes last).
    QString assistantText() {
        AssistantSearchController controller(AssistantSearchType::people, assistant,
                                             AssistantStore::shared(), session);
        controller.search(u"depot"_qs, std::nullopt);
        EXPECT_TRUE(waitFor([&] { return !controller.isLoading(); }));
        const AssistantSectionArrayObject array =
            Storage::findOrCreateAssistantSectionArray(AssistantStore::shared(), u"search"_qs);
        const std::vector<objectdb::Object> sections = array.items().toVector();
        const AssistantRowObject last(
            AssistantSectionObject(sections.back()).rows().toVector().back());
        const QString text = last.type() + u": "_qs + last.text().value_or(QString());
        Storage::shared().deleteAllObjects(AssistantStore::shared());
        return text;
    }

    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    testservice::TestService service;
    SessionCache session;
    std::shared_ptr<AssistantAPI> assistant;
    std::shared_ptr<ZRFeedAPIFactory> feeds;
};

} // namespace

TEST_F(UnreadableAnswerTextsTest, TheMemberReadsTheReadingErrorsSentenceAndTheLogWhereItFailed) {
    struct Case {
        const char* name;
        std::string feedBody;
        std::string assistantBody;
        std::string encoding; // Content-Encoding of both answers; "" sends none
        QString text;
        // Where the log says each answer failed to read; nullptr: no reading error is logged.
        const char* feedLogged;
        const char* assistantLogged;
    };
    const QString missing = u"The data couldn\u2019t be read because it is missing."_qs;
    const QString wrongFormat =
        u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs;
    const QString unexpected = u"Unexpected API Response Type"_qs;
    const std::vector<Case> cases = {
        {"a member missing", R"({"feed":[{"type":"content"}]})",
         R"({"search":[{"author_type":"bot","name":"Vov"}]})", "", missing, "feed.Index 0",
         "search.Index 0"},
        {"null for a value", R"({"feed":[{"type":"content","attributes":null}]})",
         R"({"search":[{"author_type":"bot","name":null,"text":"Hi"}]})", "", missing,
         "feed.Index 0.attributes", "search.Index 0.name"},
        {"a member of another type", R"({"feed":7})",
         R"({"search":[{"author_type":"bot","name":7,"text":"Hi"}]})", "", wrongFormat,
         "feed:", "search.Index 0.name"},
        {"an address that is no URL",
         seededWith("api/v2/feeds/home-101-all.json", "content_url", "http://[::1"),
         seededWith("api/v3/assistant/search.json", "avatar_url", "http://[::1"), "", wrongFormat,
         "content_url: Invalid URL string.", "search.Index 0.avatar_url: Invalid URL string."},
        {"damaged JSON", R"({"feed":[)", R"({"search":[)", "", wrongFormat, nullptr, nullptr},
        {"a body that is no JSON", "<html>down</html>", "<html>down</html>", "", wrongFormat,
         nullptr, nullptr},
        {"a list for the object", "[1,2]", "[1,2]", "", unexpected, nullptr, nullptr},
        {"an empty gzip body", "", "", "gzip", unexpected, nullptr, nullptr},
        {"a damaged gzip body", "\x1f\x8b\x08garbage", "\x1f\x8b\x08garbage", "gzip",
         u"The server's answer could not be decompressed."_qs, nullptr, nullptr},
    };
    // The words of the decoder and of the code: a coding path, a type's name.
    const QRegularExpression innerWords(uR"(Index \d|\w\.\w|Error|Codable|Decodable|::)"_qs);
    const QString unreadable = u"could not be read"_qs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto route = [](std::string body, std::string encoding) {
            return [body, encoding](const testservice::RecordedRequest&) {
                // Of a type the service does not compress on its own.
                testservice::Response response = answer(200, body, "application/vnd.api+json");
                if (!encoding.empty())
                    response.headers["Content-Encoding"] = encoding;
                return response;
            };
        };
        service.route("GET", "/api/v2/feed", route(c.feedBody, c.encoding));
        service.route("GET", "/api/v3/programs/101/users/5/assistant/find",
                      route(c.assistantBody, c.encoding));
        const auto loggedOnce = [&](const LogCapture& log, const char* place) {
            const QStringList lines = log.containing(unreadable);
            if (!place)
                return lines.isEmpty();
            return lines.size() == 1 && lines.front().contains(QString::fromUtf8(place));
        };

        {
            LogCapture log;
            const QString onTheFeed = feedText();
            EXPECT_EQ(onTheFeed, c.text);
            EXPECT_FALSE(onTheFeed.contains(innerWords)) << onTheFeed.toStdString();
            EXPECT_TRUE(loggedOnce(log, c.feedLogged)) << log.messages().join(u'\n').toStdString();
        }
        LogCapture log;
        const QString inTheAssistant = assistantText();
        EXPECT_EQ(inTheAssistant, u"error: "_qs + c.text);
        EXPECT_FALSE(inTheAssistant.contains(innerWords)) << inTheAssistant.toStdString();
        EXPECT_TRUE(loggedOnce(log, c.assistantLogged)) << log.messages().join(u'\n').toStdString();
    }
}
