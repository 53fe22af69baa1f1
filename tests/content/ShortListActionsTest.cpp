// Taps on the entries of the profile and submit short lists against the test service: what
// each kind of item opens, the refusals, the viewed mark, and that nothing is reported.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/ContentShortListActionsController.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

// Opens items through the short-list controller and judges the result by what the fakes hold
// afterwards: the router's destinations and contexts, the presenter's label, the stored record 501
// and the tracker's events. SetUp builds one controller over the fixture's alerts and stores a
// fresh record; make() gives further ones with a presenter of the test's choice. Items come from
// published(), whose id matches the stored record, so a view marked on the item can be read back
// through record().
class ShortListActionsTest : public ContentActionsTest {
protected:
    // The base goes first, since make() and storedItem() both work on what the fixture holds.
    void SetUp() override {
        ContentActionsTest::SetUp();
        shortList = make(alerts);
        storedItem(0);
    }
    // Only the presenter's address is handed over, so it must outlive the controller. In the
    // refusal test the controller is a temporary that ends with its statement, while the presenter
    // lasts for the whole row.
    std::unique_ptr<ContentShortListActionsController> make(ZRStatusAlertController& presenter) {
        ContentShortListActionsServices listServices;
        listServices.reactions = reactions.get();
        listServices.storage = &storage;
        listServices.store = store;
        listServices.alerts = &presenter;
        listServices.toolBarActions = services;
        // Cleared on this controller's copy of the services; the fixture's own set keeps its
        // builder.
        listServices.toolBarActions.shareBuilder = nullptr;
        return std::make_unique<ContentShortListActionsController>(router, listServices);
    }
    // The controller holds raw pointers into the fixture, so it goes before the base takes that
    // apart.
    void TearDown() override {
        shortList.reset();
        ContentActionsTest::TearDown();
    }

    /// The stored item (id 501) as fixture `name` of a published, unviewed item gives it.
    static std::shared_ptr<ZRFeedItem> published(const QString& name,
                                                 std::vector<cardfixtures::Change> changes = {}) {
        // Put in front, so that a caller's change to the same key comes later and wins: the
        // archived row carries publication_state twice, "published" first and "archived" last.
        // Values are JSON text, which is why a string brings its own quotes and the id does not.
        changes.insert(changes.begin(), {{u"id"_qs, "501"},
                                         {u"viewed"_qs, "false"},
                                         {u"publication_state"_qs, "\"published\""}});
        return cardfixtures::item(name, changes);
    }

    // The cast needs the exact type that was stored: a shared_ptr to a base class of the item
    // would throw instead of converting.
    template <typename T> T contextValue(size_t index, ApplicationRouterContextKeyOf<T> key) const {
        return std::any_cast<T>(router->contexts.at(index)->at(key.rawValue()));
    }

    std::unique_ptr<ContentShortListActionsController> shortList;
    const std::string viewPath = "/api/v2/contents/501/reactions/view";
};

TEST_F(ShortListActionsTest, ArchivedAndUnpublishedItemsAreRefused) {
    struct Row {
        const char* state;
        QString text;
    };
    for (const Row& row : {Row{"\"archived\"", u"Post has been archived"_qs},
                           Row{"\"draft\"", u"Post is not published yet"_qs}}) {
        SCOPED_TRACE(row.state);
        // A presenter of the row's own: a toast on screen is not replaced by the next.
        ZRStatusAlertController presenter{[](double, std::function<void()>) {}};
        make(presenter)->openItem(
            published(u"content.json"_qs, {{u"publication_state"_qs, row.state}}));
        EXPECT_EQ(presenter.floatingAlertView()->messageLabel()->text(), row.text);
    }
    // Anything but a content item is ignored.
    shortList->openItem(cardfixtures::item(u"cta.json"_qs));
    shortList->openItem(nullptr);
    EXPECT_TRUE(router->destinations.empty());
    // Checked once for both refused rows and both ignored items, as nothing resets the record or
    // the router in between.
    EXPECT_FALSE(record().viewed());
}

TEST_F(ShortListActionsTest, EachKindOfItemOpensItsOwnScreen) {
    using Destination = ApplicationRouterDestination;
    struct Row {
        const char* name;
        QString fixture;
        std::vector<cardfixtures::Change> changes;
        Destination destination;
        // Whether opening the item must leave the stored record viewed.
        bool markedViewed;
    };
    // The two video rows share a fixture and differ only in video.embed_html, so that field alone
    // decides between the content screen and the native player.
    const std::vector<Row> rows{
        {"article", u"content.json"_qs, {}, Destination::contentItem, true},
        {"embedded video", u"content-video.json"_qs, {}, Destination::contentItem, true},
        {"native video",
         u"content-video.json"_qs,
         {{u"video.embed_html"_qs, nullptr}},
         Destination::nativeVideo,
         true},
        {"message",
         u"content-message.json"_qs,
         {{u"feed_item_id"_qs, "7005"}},
         Destination::feedItem,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an unviewed record and empty router lists. Without this the message
        // row, which expects no mark, would find the one left by the rows before it, and index 0
        // would still be the first row's context.
        storedItem(0);
        router->destinations.clear();
        router->contexts.clear();
        const auto item =
            std::dynamic_pointer_cast<ZRFeedContentItem>(published(row.fixture, row.changes));
        ASSERT_TRUE(item);
        shortList->openItem(item);
        // Fatal on a mismatch, because the context at index 0 is read next.
        ASSERT_EQ(router->destinations, std::vector<qint64>{qint64(row.destination)});
        EXPECT_EQ(record().viewed(), row.markedViewed);
        switch (row.destination) {
        case Destination::feedItem:
            // A message is handed on by its feed item id, 7005, and not by the content id 501 or
            // the item itself.
            EXPECT_EQ(contextValue<qint64>(0, ApplicationRouterContextKey::feedItemId), 7005);
            break;
        case Destination::nativeVideo:
            EXPECT_EQ(contextValue<std::shared_ptr<ZRFeedContentItem>>(
                          0, ApplicationRouterContextKey::feedItem),
                      item);
            break;
        default:
            EXPECT_EQ(contextValue<std::shared_ptr<ZRFeedContentItem>>(
                          0, ApplicationRouterContextKey::feedItem),
                      item);
            // The content screen gets the short list's own tool-bar actions.
            EXPECT_EQ(contextValue<std::shared_ptr<ToolBarActionsController>>(
                          0, ApplicationRouterContextKey::delegate),
                      std::static_pointer_cast<ToolBarActionsController>(
                          shortList->toolBarActionsController()));
        }
    }
    // The events are not cleared between rows, so this one check covers the whole table.
    EXPECT_TRUE(tracker->events.empty());
}

TEST_F(ShortListActionsTest, AViewTheServiceRefusesIsSetBack) {
    service.fail("POST", viewPath, testservice::Failure{});
    shortList->openItem(published(u"content.json"_qs));
    // Read with no wait in between: the mark is set by the tap itself, before the service has
    // answered. The wait below then sees the refusal take it back.
    EXPECT_TRUE(record().viewed());
    ASSERT_TRUE(waitFor([&] { return !record().viewed(); }));
    // Exactly one request, so the refused view was not sent again.
    EXPECT_EQ(service.requestsTo("POST", viewPath).size(), 1u);
}

} // namespace
