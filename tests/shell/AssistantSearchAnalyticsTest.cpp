// What the assistant's search reports: the category of a suggestion with every word
// capitalised, the ids that a result's web link names (whatever its scheme), and a reply that
// could not be stored with the store's own error.
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientUnversioned.h"
#include "API/AssistantAPI.h"
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/DatabaseError.h"

#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;

namespace {

// Gives each test its own controller over the shared client, session and store.
class AssistantSearchAnalyticsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signInToSeededProgram(101);
        controller = std::make_unique<AssistantSearchController>(
            AssistantSearchType::people,
            std::make_shared<AssistantAPI>(APIClientUnversioned::shared(),
                                           SessionCache::sharedInstance()),
            AssistantStore::shared(), SessionCache::sharedInstance());
    }
    void TearDown() override {
        // The controller goes first, so that none is left working on the store while its objects
        // are deleted.
        controller.reset();
        Storage::shared().deleteAllObjects(AssistantStore::shared());
        ShellTest::TearDown();
    }
    /// The properties of the next `event` that `action` tracks.
    static std::optional<QJsonObject> tracked(const QString& event,
                                              const std::function<void()>& action) {
        // The number of such events already queued marks where the new one begins: with two
        // queued, the third is the one wanted.
        const qsizetype before = queuedEvents(event).size();
        action();
        return testsupport::nextQueuedAnalyticsEvent(event, before);
    }

    std::unique_ptr<AssistantSearchController> controller;
};

TEST_F(AssistantSearchAnalyticsTest, ACategoryIsNamedWithEveryWordCapitalised) {
    // The %20 decodes to a space and so makes two words, and CONTENTS loses its capitals after the
    // first letter. No category, an empty one and an address that does not parse all fall back to
    // Content, in the singular, unlike the Contents of a category that was named.
    const struct {
        const char* endpoint;
        const char* event;
    } cases[] = {
        {"v3/assistant/find?category=human%20resources", "Category:Human Resources:view"},
        {"v3/assistant/find?category=CONTENTS", "Category:Contents:view"},
        {"v3/assistant/find?category=people", "Category:People:view"},
        {"v3/assistant/find?query=x", "Category:Content:view"},
        {"v3/assistant/find?category=", "Category:Content:view"},
        {"http://[bad", "Category:Content:view"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.endpoint);
        const AssistantSearchButton button{u"More"_qs, QString::fromUtf8(test.endpoint), u"GET"_qs};
        // The event name carries the category, so a wrongly capitalised one shows as no event
        // found and not as a differing value.
        const auto properties =
            tracked(QString::fromUtf8(test.event), [&] { controller->suggestionShown(button); });
        ASSERT_TRUE(properties);
        EXPECT_EQ((*properties)[u"location"_qs].toString(), u"search"_qs);
    }
}

TEST_F(AssistantSearchAnalyticsTest, AResultsIdsAreReadFromItsWebLinkWhateverItsScheme) {
    using Type = AssistantSearchResultCellType;
    // The route follows the #, so it sits in the URL's fragment and not in its path.
    const QString web = u"https://northwind.example/zr4#"_qs;
    const struct {
        const char* name;
        Type type;
        QString link;
        const char* event;
        QJsonObject ids; // the id and name keys sent, all others left out
    } cases[] = {
        {"channel, web link",
         Type::channel,
         web + u"explore/1002"_qs,
         "ChannelCard:view",
         {{u"content_channel_id"_qs, u"1002"_qs}, {u"content_channel_name"_qs, u"Sales"_qs}}},
        {"channel, app link",
         Type::channel,
         u"zr://explore/1002"_qs,
         "ChannelCard:view",
         {{u"content_channel_name"_qs, u"Sales"_qs}}},
        {"channel, feed link",
         Type::channel,
         web + u"feed/1183"_qs,
         "ChannelCard:view",
         {{u"content_channel_name"_qs, u"Sales"_qs}}},
        {"content, web link",
         Type::content,
         web + u"feed/1183"_qs,
         "ContentCard:view",
         {{u"content_id"_qs, 1183}}},
        {"content, app link", Type::content, u"zr://post/1183"_qs, "ContentCard:view", {}},
        {"person, web link",
         Type::person,
         web + u"profile/34"_qs,
         "Profile:view",
         {{u"profile_id"_qs, 34}}},
        {"person, app link", Type::person, u"zr://profile/34"_qs, "Profile:view", {}},
    };
    const QStringList idKeys{u"content_channel_id"_qs, u"content_channel_name"_qs, u"content_id"_qs,
                             u"profile_id"_qs};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto properties = tracked(QString::fromUtf8(test.event), [&] {
            controller->resultShown(test.type, QUrl(test.link), u"Sales"_qs);
        });
        ASSERT_TRUE(properties);
        QJsonObject ids;
        // A key that was not sent stays out of ids, so an id sent under the wrong key fails the
        // comparison just as a missing one does.
        for (const QString& key : idKeys)
            if (properties->contains(key))
                ids.insert(key, (*properties)[key]);
        EXPECT_EQ(ids, test.ids);
    }
}

TEST_F(AssistantSearchAnalyticsTest, AReplyThatCannotBeStoredIsReportedWithTheStoresError) {
    const std::shared_ptr<objectdb::Database>& store = AssistantStore::shared();
    const auto properties = tracked(u"Search:Search:error"_qs, [&] {
        controller->suggestionTapped(
            {u"More stories"_qs, u"v3/programs/101/users/5/assistant/find?category=contents"_qs,
             u"GET"_qs});
        // The request must still be out when the write is opened, or the reply could be stored
        // before the store is busy.
        ASSERT_TRUE(controller->isLoading());
        // The reply comes while another write holds the store.
        store->beginWrite();
    });
    // The write had to stay open until the event was found, as the reply arrives only after the
    // action has returned. It is cancelled ahead of the checks, since a failed ASSERT_TRUE leaves
    // the test and TearDown still has to delete from this store.
    store->cancelWrite();
    ASSERT_TRUE(properties);
    EXPECT_EQ((*properties)[u"status_code"_qs].toInt(),
              int(objectdb::DatabaseError::Code::AlreadyInWriteTransaction));
    EXPECT_EQ((*properties)[u"error_type"_qs].toString(),
              u"a write transaction is already open"_qs);
    EXPECT_EQ((*properties)[u"location"_qs].toString(), u"search"_qs);
}

} // namespace
