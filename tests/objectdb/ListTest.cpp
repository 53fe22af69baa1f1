/*
 * Exercises ordered lists of records and the questions asked about them, on an in-memory store
 * that is new for each test. Records are built unmanaged, their lists are filled, and adding the
 * owner stores the listed items with it. From then on the same handles read and write the store,
 * and changes need an open write transaction. The tests compare keys in order after edits, refused
 * indices, deletions, slices and versioned reads. Several keep handles or live results across
 * writes on purpose, so the order of the writes matters.
 */
#include "tests/objectdb/FeedSchema.h"

using namespace objectdbtest;

namespace {

// One edit applied to a list that starts as a, b, c, d. The second argument of `edit` makes an
// item from a letter, because the real key also carries the round number and is not known in the
// table.
struct ListEdit {
    const char* name;
    std::function<void(List&, const std::function<Object(const char*)>&)> edit;
    QStringList expected;
};

} // namespace

TEST_F(MemoryStoreTest, ListOperationsKeepOrderOnStoredAndUnmanagedLists) {
    // Moves give the index the record has afterwards: move(0, 2) takes a out, leaving b, c, d, and
    // puts it back at 2 for b, c, a, d. In the same way move(3, 1) turns a, b, c, d into a, d, b,
    // c.
    const std::vector<ListEdit> edits = {
        {"append",
         [](List& l, const auto& item) { l.append(item("x")); },
         {"a", "b", "c", "d", "x"}},
        {"insert at front",
         [](List& l, const auto& item) { l.insert(0, item("x")); },
         {"x", "a", "b", "c", "d"}},
        {"insert in the middle",
         [](List& l, const auto& item) { l.insert(2, item("x")); },
         {"a", "b", "x", "c", "d"}},
        {"remove", [](List& l, const auto&) { l.remove(1); }, {"a", "c", "d"}},
        {"move forward", [](List& l, const auto&) { l.move(0, 2); }, {"b", "c", "a", "d"}},
        {"move back", [](List& l, const auto&) { l.move(3, 1); }, {"a", "d", "b", "c"}},
        {"replace",
         [](List& l, const auto& item) { l.replace(1, item("x")); },
         {"a", "x", "c", "d"}},
        {"remove all", [](List& l, const auto&) { l.removeAll(); }, {}},
        {"hold a record twice",
         [](List& l, const auto&) { l.append(l.at(0)); },
         {"a", "b", "c", "d", "a"}},
        {"insert then remove around it",
         [](List& l, const auto& item) {
             // Later indices count from the already changed list: a x b c d after the insert, x b
             // c d after the removal, and x b c y d once y goes in at 3.
             l.insert(1, item("x"));
             l.remove(0);
             l.insert(3, item("y"));
         },
         {"x", "b", "c", "y", "d"}},
    };
    // Counts across both loops, so the stored and unmanaged runs of one edit also get different
    // keys. Reusing a key would make the add fail with a primary key error.
    int round = 0;
    for (const ListEdit& edit : edits) {
        for (bool managed : {false, true}) {
            // Keys differ per round (the store keeps earlier rounds); letters are compared.
            const QString round_ = QString::number(round++);
            // Makes a new item on each call, for example "x3" in round 3.
            auto item = [&](const char* letter) { return feedItem(letter + round_); };
            Object source = feedSource("source" + round_);
            for (const char* letter : {"a", "b", "c", "d"})
                source.list("items").append(item(letter));
            if (managed)
                database->write([&] { database->add(source); });
            // Fetched after the add, so that in a stored round the edit goes to the list in the
            // database and not to one prepared beforehand.
            List list = source.list("items");
            // The transaction is opened by hand around the edit alone; a stored list cannot be
            // changed outside one, while an unmanaged list needs none.
            if (managed)
                database->beginWrite();
            edit.edit(list, item);
            if (managed)
                database->commitWrite();
            QStringList letters;
            // Cuts the round number off again, "x13" becoming "x", which works because each letter
            // is a single character.
            for (const QString& id : idsOf(list))
                letters.append(id.left(1));
            EXPECT_EQ(letters, edit.expected)
                << edit.name << (managed ? " (stored)" : " (unmanaged)");
        }
    }
}

// The list holds one record, so its sole valid index is 0. An insert at 2 would leave a gap, and a
// move needs a target that already exists, which rules out move(0, 1).
TEST_F(MemoryStoreTest, ListIndicesOutsideTheListAreRefused) {
    Object source = feedSource("s");
    source.list("items").append(feedItem("a"));
    database->write([&] { database->add(source); });
    List list = source.list("items");
    // All refused calls share one transaction, which shows that a refusal neither ends it nor
    // blocks the commit.
    database->beginWrite();
    EXPECT_THROW(list.insert(2, feedItem("x")), DatabaseError);
    EXPECT_THROW(list.remove(1), DatabaseError);
    EXPECT_THROW(list.move(0, 1), DatabaseError);
    EXPECT_THROW(list.remove(-1), DatabaseError);
    // The index is not the problem here: the list was declared for FeedItemObject and is offered a
    // FeedSourceObject.
    EXPECT_THROW(list.append(feedSource("wrong type")), DatabaseError);
    // Committing instead of cancelling matters, since a change made before a refusal would then be
    // kept and show up in the next check.
    database->commitWrite();
    EXPECT_EQ(idsOf(list), QStringList{"a"});
}

// Follows one item through three lists, first by asking who lists it, then by deleting its owners
// and finally the item itself.
TEST_F(MemoryStoreTest, LinkingObjectsFollowTheListsThatHoldARecord) {
    Object shared = feedItem("shared");
    Object home = feedSource("home");
    // The same handle goes into several lists before anything is stored. Adding the owners stores
    // one record for it, and `shared` refers to that record afterwards.
    home.list("items").append({shared, feedItem("onlyHome")});
    Object bookmarks = feedSource("bookmarks");
    bookmarks.list("items").append(shared);
    Object news = channel(7, "News");
    news.list("items").append(shared);
    database->write([&] {
        database->add({home, bookmarks, news});
        // Added directly and put in no list, so both of its linking counts are 0.
        database->add(feedItem("orphan"));
    });

    EXPECT_EQ(idsOf(shared.linkingObjects("feedSources")), (QStringList{"home", "bookmarks"}));
    EXPECT_EQ(idsOf(shared.linkingObjects("channels")), QStringList{"7"});
    // An unmanaged record belongs to no store that could be searched, so the answer is empty and
    // not an error.
    EXPECT_EQ(feedItem("unmanaged").linkingObjects("feedSources").count(), 0);

    // Kept for the rest of the test: results are live, so the same object shows the effect of each
    // deletion below.
    Results items = database->objects("FeedItemObject");
    // Spells out by hand what notInAnyList() should find for this type, one condition for each
    // linking property; the two checks that follow expect the same answer.
    const Predicate orphan =
        Predicate::linkingCount("channels", Predicate::Comparison::Equal, 0) &&
        Predicate::linkingCount("feedSources", Predicate::Comparison::Equal, 0);
    EXPECT_EQ(idsOf(items.filter(orphan)), QStringList{"orphan"});
    EXPECT_EQ(idsOf(items.filter(Predicate::notInAnyList())), QStringList{"orphan"});
    EXPECT_EQ(
        idsOf(
            database->objects("FeedSourceObject").filter(Predicate::listContains("items", shared))),
        (QStringList{"home", "bookmarks"}));

    // Deleting a feed leaves its items; the shared item is still listed by the other feed.
    database->write([&] { database->deleteObject(home); });
    // The deleted owner's handle still exists but can no longer be used, and reaching its list
    // throws instead of giving an empty one.
    EXPECT_TRUE(home.isInvalidated());
    EXPECT_THROW(home.list("items").count(), DatabaseError);
    // "onlyHome" has lost the one list that held it and joins "orphan"; "shared" stays out because
    // bookmarks and the channel still list it.
    EXPECT_EQ(idsOf(items.filter(Predicate::notInAnyList())), (QStringList{"onlyHome", "orphan"}));
    EXPECT_EQ(idsOf(shared.linkingObjects("feedSources")), QStringList{"bookmarks"});

    // Deleting the orphans in one go, then a listed item: every list loses it.
    database->write([&] { database->deleteObjects(items.filter(Predicate::notInAnyList())); });
    EXPECT_EQ(idsOf(items), QStringList{"shared"});
    database->write([&] { database->deleteObject(shared); });
    EXPECT_TRUE(shared.isInvalidated());
    EXPECT_THROW(shared.value("likesCount"), DatabaseError);
    // The owners survive the deletion of their item: their lists shrink to 0 entries and do not
    // keep one that points nowhere.
    EXPECT_EQ(bookmarks.list("items").count(), 0);
    EXPECT_EQ(news.list("items").count(), 0);

    // A record id is never reused, so the old handle stays invalidated after new adds.
    database->write([&] { database->add(feedItem("shared")); });
    EXPECT_TRUE(shared.isInvalidated());
}

// Reads part of a list by first index and maximum count, with the same expectations for an
// unmanaged and a stored owner.
TEST_F(MemoryStoreTest, ASliceOfAListEndsWithTheList) {
    Object unmanaged = feedSource("unmanaged");
    Object stored = feedSource("stored");
    for (const char* id : {"a", "b", "c", "d"}) {
        unmanaged.list("items").append(feedItem(id));
        stored.list("items").append(feedItem(id));
    }
    database->write([&] { database->add(stored); });
    // A count that runs past the end is cut short, so (1, 10) on four records gives b, c, d. A
    // start at or beyond the end, 4 or 9 here, gives an empty slice.
    const std::vector<std::tuple<int, int, QStringList>> slices = {
        {0, 2, {"a", "b"}}, {1, 10, {"b", "c", "d"}}, {4, 1, {}}, {9, 1, {}}, {0, 0, {}}};
    for (const Object& owner : {unmanaged, stored}) {
        for (const auto& [first, count, expected] : slices) {
            QStringList ids;
            for (const Object& record : owner.list("items").toVector(first, count))
                ids.append(record.stringValue("id"));
            EXPECT_EQ(ids, expected) << first << ' ' << count;
        }
        // A negative start is an error, unlike a start beyond the end.
        EXPECT_THROW(owner.list("items").toVector(-1, 1), DatabaseError);
    }
}

// A versioned entry pairs a record with its id and a version, which lets a reader tell which rows
// of a list changed without comparing their values.
TEST_F(MemoryStoreTest, AVersionedEntryChangesItsVersionWhenItsRecordIsWrittenAlone) {
    Object feed = feedSource("feed");
    const Object a = feedItem("a");
    // Record a is listed at positions 0 and 2, so equal record ids at two positions are legal and
    // do not mark an error.
    for (const Object& item : {a, feedItem("b"), a})
        feed.list("items").append(item);
    database->write([&] { database->add(feed); });
    const std::vector<List::VersionedEntry> before = feed.list("items").toVersionedVector();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0].recordId, before[2].recordId); // one record listed twice
    EXPECT_NE(before[0].recordId, before[1].recordId);

    // The write goes through the record taken from the earlier read and leaves the list itself
    // alone, so a version tied to the list as a whole would not pass.
    Object second = before[1].record;
    database->write([&] { second.setValue("viewed", true); });
    const std::vector<List::VersionedEntry> after = feed.list("items").toVersionedVector();
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t index = 0; index < after.size(); ++index) {
        EXPECT_EQ(after[index].recordId, before[index].recordId);
        // The left side says whether the version changed and the right side whether this is
        // position 1; they must agree. So b must change and both entries of a must keep their
        // version.
        EXPECT_EQ(after[index].version != before[index].version, index == 1) << index;
        EXPECT_TRUE(after[index].record.isSameObject(before[index].record));
    }
}
