// Records of a type that lives only while a list holds it: every way of taking a record out of
// a list is remembered, so deleteUnlisted finds exactly the records that no list holds; a file
// made before the type tracked this is checked whole once when it is opened.
#include "tests/objectdb/FeedSchema.h"

#include <algorithm>

using namespace objectdbtest;

namespace {

// Only items are tracked; sources and channels take part as the owners of the lists that hold
// them.
std::vector<ObjectSchema> trackingTypes() {
    return {feedItemSchema().trackingUnlisted(), feedSourceSchema(), channelSchema()};
}

// Sorted because the tests judge which records survive, not the order a query returns them in.
QStringList sortedIds(const Results& results) {
    QStringList ids = idsOf(results);
    ids.sort();
    return ids;
}

struct Records {
    Object home;
    Object bookmarks;
    Object news;
};

// `remaining` must be written in sorted order, because it is compared with the result of
// sortedIds.
struct UnlistingEdit {
    const char* name;
    std::function<void(Database&, Records&)> edit;
    QStringList remaining;
};

} // namespace

// Each edit starts from the same three lists. c and d sit in two lists each, so losing one owner
// must not delete them: deleting home takes only a and b, while deleting both sources also takes c
// and leaves d, which the channel still holds.
TEST(UnlistedRecordsTest, NoListEditLeavesARecordThatNoListHolds) {
    // home: a b c; bookmarks: c d; channel news: d e.
    const std::vector<UnlistingEdit> edits = {
        {"remove one entry",
         [](Database&, Records& r) { r.home.list("items").remove(0); },
         {"b", "c", "d", "e"}},
        {"remove all",
         [](Database&, Records& r) { r.home.list("items").removeAll(); },
         {"c", "d", "e"}},
        {"replace an entry",
         [](Database&, Records& r) { r.home.list("items").replace(0, feedItem("x")); },
         {"b", "c", "d", "e", "x"}},
        {"replace all with some of the same",
         [](Database&, Records& r) {
             // b stays in home while a and c leave it; only a is deleted, as bookmarks still holds
             // c.
             List items = r.home.list("items");
             items.replaceAll({items.at(1), feedItem("x")});
         },
         {"b", "c", "d", "e", "x"}},
        {"move",
         [](Database&, Records& r) { r.home.list("items").move(0, 2); },
         {"a", "b", "c", "d", "e"}},
        {"take out and put back",
         [](Database&, Records& r) {
             // Between these steps a and b are in no list. They must survive: what counts is the
             // state when deleteUnlisted runs, not that they were once taken out.
             List items = r.home.list("items");
             const std::vector<Object> held = items.toVector();
             items.removeAll();
             items.append(held);
         },
         {"a", "b", "c", "d", "e"}},
        {"move to another list",
         [](Database&, Records& r) {
             // Fetched before the removal, since afterwards index 0 would be b.
             const Object a = r.home.list("items").at(0);
             r.home.list("items").remove(0);
             r.news.list("items").append(a);
         },
         {"a", "b", "c", "d", "e"}},
        {"delete the owner",
         [](Database& d, Records& r) { d.deleteObject(r.home); },
         {"c", "d", "e"}},
        {"delete owners in one go",
         [](Database& d, Records&) { d.deleteObjects(d.objects("FeedSourceObject")); },
         {"d", "e"}},
        {"overwrite the owner with a new list",
         [](Database& d, Records&) {
             // Takes the place of the stored channel 7, so its list goes from d and e to y. e is
             // then held nowhere, while bookmarks still holds d.
             Object replacement = channel(7, "News");
             replacement.list("items").append(feedItem("y"));
             d.addOrUpdate(replacement);
         },
         {"a", "b", "c", "d", "y"}},
        {"delete a listed record",
         [](Database& d, Records& r) { d.deleteObject(r.bookmarks.list("items").at(1)); },
         {"a", "b", "c", "e"}},
    };
    int round = 0;
    for (const UnlistingEdit& edit : edits) {
        Configuration configuration;
        configuration.inMemoryIdentifier = QStringLiteral("unlisted.%1").arg(round++);
        configuration.objectTypes = trackingTypes();
        const auto database = Database::open(configuration);
        Records records{feedSource("home"), feedSource("bookmarks"), channel(7, "News")};
        database->write([&] {
            database->add({records.home, records.bookmarks, records.news});
            for (const char* id : {"a", "b", "c"})
                records.home.list("items").append(feedItem(id));
            // Looked up rather than built again, so that both lists hold the same record; the
            // append to home has already stored it.
            records.bookmarks.list("items").append(*database->object("FeedItemObject", "c"));
            records.bookmarks.list("items").append(feedItem("d"));
            records.news.list("items").append(*database->object("FeedItemObject", "d"));
            records.news.list("items").append(feedItem("e"));
        });
        // The edit and the clean-up share one transaction, so deleteUnlisted must see list changes
        // that are not committed yet.
        database->write([&] {
            edit.edit(*database, records);
            database->deleteUnlisted("FeedItemObject");
        });
        const Results items = database->objects("FeedItemObject");
        EXPECT_EQ(sortedIds(items), edit.remaining) << edit.name;
        EXPECT_TRUE(items.filter(Predicate::notInAnyList()).isEmpty()) << edit.name;
    }
}

// "never listed" was never taken out of a list, so no remembered removal could lead to it: finding
// it takes a look at all items.
TEST_F(MemoryStoreTest, AnUntrackedTypeIsCheckedWhole) {
    Object source = feedSource("home");
    source.list("items").append(feedItem("listed"));
    database->write([&] {
        database->add(source);
        database->add(feedItem("never listed"));
        database->deleteUnlisted("FeedItemObject");
    });
    EXPECT_EQ(idsOf(database->objects("FeedItemObject")), QStringList{"listed"});
}

TEST(UnlistedRecordsTest, AFileFromBeforeTrackingIsCleanedWhenOpened) {
    QTemporaryDir folder;
    const QString path = folder.filePath("older.objectdb");
    const auto open = [&](std::vector<ObjectSchema> types, quint64 version) {
        Configuration configuration = fileConfiguration(path);
        configuration.objectTypes = std::move(types);
        configuration.schemaVersion = version;
        return Database::open(configuration);
    };
    {
        // An older version left orphans: it did not remember what it took out of lists.
        const auto older = open(feedTypes(), 0);
        // Leaves two kinds of orphan: b, taken out of its list, and "orphan", which never was in
        // one. With a, that makes three records.
        Object home = feedSource("home");
        home.list("items").append({feedItem("a"), feedItem("b")});
        older->write([&] {
            older->add({home, feedItem("orphan")});
            home.list("items").remove(1);
        });
        EXPECT_EQ(older->objects("FeedItemObject").count(), 3);
    }
    {
        // The version is still 0, so it is the tracking newly asked for, not a migration, that
        // makes this open delete b and "orphan".
        const auto opened = open(trackingTypes(), 0);
        EXPECT_EQ(idsOf(opened->objects("FeedItemObject")), QStringList{"a"});
        // Checked once: a record added without a list later is not looked for at every open.
        opened->write([&] { opened->add(feedItem("added alone")); });
    }
    // a and "added alone": the second open with tracking deletes nothing.
    EXPECT_EQ(open(trackingTypes(), 0)->objects("FeedItemObject").count(), 2);
    // A migration checks the file whole again.
    EXPECT_EQ(idsOf(open(trackingTypes(), 1)->objects("FeedItemObject")), QStringList{"a"});
}
