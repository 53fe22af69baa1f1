/*
 * Checks what observers of lists, query results and single records are told after a commit, and
 * when they are told nothing. A test registers a callback that collects changes, writes to an
 * in-memory store, and runs the loop until enough deliveries have arrived. Deliveries wait for the
 * loop, so collection tests first let the initial one through; otherwise it could not be told
 * apart from the edit's own. Where nothing may arrive, the test drains the queued calls and then
 * checks the exact count. The last test exercises the underlying diff directly, without a store.
 */
#include "tests/objectdb/FeedSchema.h"

#include "tests/support/WaitFor.h"

using namespace objectdbtest;

namespace {

// Deletions are positions in the old list; insertions and modifications are positions in the new
// one. An entry that moves appears as a deletion plus an insertion.
struct Expected {
    std::vector<int> deletions;
    std::vector<int> insertions;
    std::vector<int> modifications;
};

struct ListEditCase {
    const char* name;
    std::function<void(List&, Database&)> edit;
    std::optional<Expected> expected; ///< none: no notification at all
};

/// Collects what an observer receives.
struct Received {
    std::vector<CollectionChange> changes;
    // The callback keeps a pointer to this object, so the object must stay where it is and outlive
    // the observation. The tests declare it before the token for that reason.
    auto callback() {
        return [this](const CollectionChange& change) { changes.push_back(change); };
    }
    // Waits for a minimum only; a surplus delivery has to be caught by a separate check of the
    // size.
    std::function<bool()> atLeast(size_t count) {
        return [this, count] { return changes.size() >= count; };
    }
};

} // namespace

TEST_F(MemoryStoreTest, ListChangeSetsMatchTheEdits) {
    // The change is the net difference of a whole write, not a log of its steps: removing
    // everything and putting the same entries back reports nothing. In "modify and move", a b c d
    // e becomes d a b c e. The edited b is reported at its new position 2, while d, edited as
    // well, appears only as deletion 3 and insertion 0.
    const std::vector<ListEditCase> cases = {
        {"insert", [](List& l, Database&) { l.insert(1, feedItem("new")); }, Expected{{}, {1}, {}}},
        {"append two",
         [](List& l, Database&) {
             l.append({feedItem("n1"), feedItem("n2")});
         },
         Expected{{}, {5, 6}, {}}},
        {"remove", [](List& l, Database&) { l.remove(2); }, Expected{{2}, {}, {}}},
        {"move", [](List& l, Database&) { l.move(0, 3); }, Expected{{0}, {3}, {}}},
        {"modify", [](List& l, Database&) { l.at(2).setValue("likesCount", 5); },
         Expected{{}, {}, {2}}},
        {"modify a string list of an entry",
         [](List& l, Database&) { l.at(4).stringList("sharedSocialNetworks").append("mail"); },
         Expected{{}, {}, {4}}},
        {"replace one", [](List& l, Database&) { l.replace(1, feedItem("new")); },
         Expected{{1}, {1}, {}}},
        {"replace all",
         [](List& l, Database&) {
             l.removeAll();
             l.append({feedItem("n1"), feedItem("n2")});
         },
         Expected{{0, 1, 2, 3, 4}, {0, 1}, {}}},
        {"remove all then put the same back",
         [](List& l, Database&) {
             const auto same = l.toVector();
             l.removeAll();
             l.append(same);
         },
         std::nullopt},
        {"modify and move in one write",
         [](List& l, Database&) {
             l.at(1).setValue("viewed", true);
             l.at(3).setValue("viewed", true);
             l.move(3, 0);
         },
         Expected{{3}, {0}, {2}}},
        {"delete a listed record",
         [](List& l, Database& database) { database.deleteObject(l.at(3)); },
         Expected{{3}, {}, {}}},
        {"write to an unrelated record",
         [](List&, Database& database) { database.add(feedItem("elsewhere")); }, std::nullopt},
    };
    int round = 0;
    for (const ListEditCase& testCase : cases) {
        // Its own name gives each case a separate store, so the entries of one case cannot reach
        // the next.
        SCOPED_TRACE(testCase.name);
        // Each case starts from a fresh five-entry list in its own store.
        auto store = Database::open(memoryConfiguration(QStringLiteral("changes%1").arg(round++)));
        Object source = feedSource("home");
        for (const char* id : {"a", "b", "c", "d", "e"})
            source.list("items").append(feedItem(id));
        store->write([&] { store->add(source); });

        Received received;
        // Taken after the source was added, so it is the stored list that gets observed.
        List list = source.list("items");
        NotificationToken token = list.observe(received.callback());
        ASSERT_TRUE(waitFor(received.atLeast(1)));
        EXPECT_EQ(received.changes[0].kind, CollectionChange::Kind::Initial);

        store->write([&] { testCase.edit(list, *store); });
        if (!testCase.expected) {
            // Gives an unwanted notification the chance to arrive before the count is checked.
            ASSERT_TRUE(waitForQueuedCalls());
            EXPECT_EQ(received.changes.size(), 1u);
            continue;
        }
        ASSERT_TRUE(waitFor(received.atLeast(2)));
        // Refers into the vector, so no further delivery may be let in while it is in use.
        const CollectionChange& change = received.changes[1];
        EXPECT_EQ(change.kind, CollectionChange::Kind::Update);
        EXPECT_EQ(change.deletions, testCase.expected->deletions);
        EXPECT_EQ(change.insertions, testCase.expected->insertions);
        EXPECT_EQ(change.modifications, testCase.expected->modifications);
        EXPECT_EQ(received.changes.size(), 2u);
    }
}

TEST_F(MemoryStoreTest, ResultsObserversSeeEachCommitOnceAndStopWhenTheTokenEnds) {
    database->write([&] {
        for (int id : {1, 2, 3})
            database->add(channel(id, "c"));
    });
    Results followed = database->objects("ChannelObject")
                           .filter(Predicate::equal("default", true))
                           .sorted("index");
    Received received;
    NotificationToken token = followed.observe(received.callback());
    ASSERT_TRUE(waitFor(received.atLeast(1)));

    // Two commits before the loop turns arrive as one change.
    database->write([&] { database->object("ChannelObject", 2)->setValue("default", true); });
    // Index -1 sorts this record ahead of channel 2, so the merged change reports positions 0 and
    // 1.
    database->write([&] {
        Object record = *database->object("ChannelObject", 3);
        record.setValue("default", true);
        record.setValue("index", qint64(-1));
    });
    ASSERT_TRUE(waitFor(received.atLeast(2)));
    // A second delivery, one for each commit, would arrive here and break the count below.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_EQ(received.changes.size(), 2u);
    EXPECT_EQ(received.changes[1].insertions, (std::vector<int>{0, 1}));

    // The name takes no part in the filter or the sort, yet the change is reported, at channel 2's
    // position 1.
    database->write([&] { database->object("ChannelObject", 2)->setValue("name", "renamed"); });
    ASSERT_TRUE(waitFor(received.atLeast(3)));
    EXPECT_EQ(received.changes[2].modifications, std::vector<int>{1});

    // Ending the observation from inside its own callback stops further deliveries.
    Received last;
    // Declared before it is assigned because the callback refers to it. The callback runs only
    // once the loop turns, and by then the assignment is done.
    NotificationToken second;
    second = followed.observe([&](const CollectionChange& change) {
        last.changes.push_back(change);
        if (change.kind == CollectionChange::Kind::Update)
            second.invalidate();
    });
    ASSERT_TRUE(waitFor(last.atLeast(1)));
    // From here on only the second observer may hear of commits, so `received` has to stay at
    // three changes.
    token.invalidate();
    database->write([&] { database->deleteObject(*database->object("ChannelObject", 3)); });
    ASSERT_TRUE(waitFor(last.atLeast(2)));
    EXPECT_EQ(last.changes[1].deletions, std::vector<int>{0});
    // Would reach both observers if either were still active: the first ended from outside, the
    // second in its own callback.
    database->write([&] { database->deleteAll(); });
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(last.changes.size(), 2u);
    EXPECT_EQ(received.changes.size(), 3u);
}

TEST_F(MemoryStoreTest, RecordObserversNameTheChangedPropertiesAndSeeTheDeletion) {
    Object item = feedItem("a");
    database->write([&] { database->add(item); });
    std::vector<ObjectChange> changes;
    NotificationToken token =
        item.observe([&](const ObjectChange& change) { changes.push_back(change); });
    // Record observers get no initial delivery. Had one arrived here, the wait for exactly one
    // change below would fail.
    ASSERT_TRUE(waitForQueuedCalls());

    database->write([&] {
        item.setValue("viewed", true);
        item.stringList("sharedSocialNetworks").append("mail");
    });
    ASSERT_TRUE(waitFor([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].kind, ObjectChange::Kind::Changed);
    // Both edits of the write come in one change, and a change inside a list property counts as a
    // change of that property.
    EXPECT_EQ(changes[0].properties, (QStringList{"viewed", "sharedSocialNetworks"}));

    database->write([&] { database->deleteObject(item); });
    ASSERT_TRUE(waitFor([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1].kind, ObjectChange::Kind::Deleted);
    EXPECT_TRUE(item.isInvalidated());
}

TEST_F(MemoryStoreTest, ARecordWrittenBeforeTheFirstDeliveryIsReportedChanged) {
    Object item = feedItem("a");
    database->write([&] { database->add(item); });
    std::vector<ObjectChange> changes;
    NotificationToken token =
        item.observe([&](const ObjectChange& change) { changes.push_back(change); });
    // The loop has not turned since observe(), so the comparison has to start from the record's
    // state at that call. Starting from the state at the first delivery would miss this write.
    database->write([&] { item.setValue("likesCount", 7); });
    ASSERT_TRUE(waitFor([&] { return changes.size() == 1; }));
    EXPECT_EQ(changes[0].kind, ObjectChange::Kind::Changed);
    EXPECT_EQ(changes[0].properties, QStringList{"likesCount"});

    Object other = feedItem("b");
    database->write([&] { database->add(other); });
    std::vector<ObjectChange> otherChanges;
    NotificationToken otherToken =
        other.observe([&](const ObjectChange& change) { otherChanges.push_back(change); });
    // The same holds for a deletion: the observer hears of it even though the record is gone
    // before its first delivery.
    database->write([&] { database->deleteObject(other); });
    ASSERT_TRUE(waitFor([&] { return otherChanges.size() == 1; }));
    EXPECT_EQ(otherChanges[0].kind, ObjectChange::Kind::Deleted);
}

TEST_F(MemoryStoreTest, AListWhoseOwnerIsDeletedReportsEveryEntryDeleted) {
    Object source = feedSource("home");
    source.list("items").append({feedItem("a"), feedItem("b")});
    database->write([&] { database->add(source); });
    Received received;
    NotificationToken token = source.list("items").observe(received.callback());
    ASSERT_TRUE(waitFor(received.atLeast(1)));
    // The list itself is not edited. It ends with its owner, and its observer still gets both old
    // positions as deletions.
    database->write([&] { database->deleteObject(source); });
    ASSERT_TRUE(waitFor(received.atLeast(2)));
    EXPECT_EQ(received.changes[1].deletions, (std::vector<int>{0, 1}));
    EXPECT_TRUE(source.list("items").isInvalidated());
}

TEST(CollectionChangeTest, DiffOfIdsAndVersions) {
    struct Case {
        // Ids and versions run in parallel: a version belongs to the id at the same position. An
        // entry that stays in place but has another version counts as modified.
        std::vector<qint64> oldIds, oldVersions, newIds, newVersions;
        Expected expected;
    };
    // In the third row 1 and 2 keep their order, so only 3 moves, from position 2 to 0, and the
    // new version of 1 shows at its new position 1. In the reversed row only one entry can stay: 4
    // is kept, and the other three are deleted and inserted again.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {}},
        {{}, {}, {1, 2}, {0, 0}, {{}, {0, 1}, {}}},
        {{1, 2, 3}, {0, 0, 0}, {3, 1, 2}, {0, 1, 0}, {{2}, {0}, {1}}},
        {{1, 1, 2}, {0, 0, 0}, {1, 2, 1}, {0, 0, 0}, {{1}, {2}, {}}}, // duplicates match in order
        {{1, 2, 3, 4}, {0, 0, 0, 0}, {4, 3, 2, 1}, {0, 0, 0, 0}, {{0, 1, 2}, {1, 2, 3}, {}}},
    };
    for (const Case& c : cases) {
        const CollectionChange change =
            CollectionChange::between(c.oldIds, c.oldVersions, c.newIds, c.newVersions);
        EXPECT_EQ(change.deletions, c.expected.deletions);
        EXPECT_EQ(change.insertions, c.expected.insertions);
        EXPECT_EQ(change.modifications, c.expected.modifications);
    }
}
