/*
 * Covers the life of stored records: writing and reopening files, updating by key, refused misuse,
 * thread ownership, queries, shared in-memory stores, grouped reads and defaults. Most tests build
 * unmanaged records, add them in a write and then read through the same handles, which by then
 * refer to the stored data. Refusals are checked by error code through a small helper, and often
 * followed by a look at the data to prove nothing changed. Tests about files close one database by
 * scope before opening the next, so what they read comes from disk.
 */
#include "tests/objectdb/FeedSchema.h"
#include "tests/support/WaitFor.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <thread>

using namespace objectdbtest;

namespace {

// Runs the action and gives back the code of the DatabaseError it throws; an exception of another
// type passes through. If nothing is thrown the test is marked as failed, and the returned code is
// there because the function must return something.
DatabaseError::Code errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DatabaseError& error) {
        return error.code();
    }
    ADD_FAILURE() << "no DatabaseError was thrown";
    return DatabaseError::Code::StorageFailure;
}

} // namespace

TEST(RecordsTest, ALongWriteReachesTheFileAfterItsCommitAndSurvivesReopening) {
    QTemporaryDir folder;
    const QString path = folder.filePath("store.objectdb");
    // Builds a new QFileInfo for each call, because an existing one may keep the size it read
    // earlier.
    const auto fileSize = [&path] { return QFileInfo(path).size(); };
    // One value is 409,600 bytes, so twenty of them come to 8,192,000, far more than the file
    // grows by when it is merely opened.
    const QByteArray longJson(400 * 1024, 'x');
    constexpr int items = 20;
    {
        auto database = Database::open(fileConfiguration(path));
        // Taken after opening, so the tables created by the open are already counted as far as
        // they have reached the file.
        const qint64 before = fileSize();
        database->write([&] {
            for (int index = 0; index < items; ++index) {
                Object item = feedItem(QString::number(index));
                item.setValue("json", longJson);
                database->add(item);
            }
        });
        // The commit leaves the 8 MB in the log; a later turn of the loop copies them over.
        EXPECT_LT(fileSize(), before + longJson.size());
        // Waits for the copy, which happens after the commit has returned; checking the size once
        // would depend on timing. The test stops here on failure, since the rest assumes the copy
        // took place.
        ASSERT_TRUE(testsupport::waitFor([&] { return fileSize() > items * longJson.size(); }));
        // A small write after the copy shows that the store still accepts changes, and makes the
        // expected count 21.
        database->write([&] { database->add(feedItem("after")); });
    }
    auto database = Database::open(fileConfiguration(path));
    EXPECT_EQ(database->objects("FeedItemObject").count(), items + 1);
    const std::optional<Object> seventh = database->object("FeedItemObject", "7");
    ASSERT_TRUE(seventh);
    EXPECT_EQ(seventh->dataValue("json"), longJson);
}

// Stores one channel holding a value of each scalar kind plus a listed item, then reads all of it
// back through a second open.
TEST(RecordsTest, EveryPropertyKindSurvivesReopeningTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("store.objectdb");
    // The last three digits, 123, are milliseconds, so a date stored in whole seconds would fail
    // the comparison.
    const QDateTime published = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    {
        auto database = Database::open(fileConfiguration(path));
        // Mixes a character outside ASCII with single and double quotes, so that both the encoding
        // and the quoting of text are tested.
        Object record = channel(42, QString::fromUtf8("Nouvelles \xe2\x80\x94 'quoted' \"name\""));
        record.setValue("lastPublishedAt", published);
        record.setValue("score", 2.5);
        record.setValue("default", true);
        Object item = feedItem("a", 3);
        item.stringList("sharedSocialNetworks").append("mail");
        record.list("items").append(item);
        database->write([&] { database->add(record); });
        // Adding turns the local handle into a managed one; no second object has to be fetched to
        // use the stored record.
        EXPECT_TRUE(record.isManagedBy(*database));
    }
    auto database = Database::open(fileConfiguration(path));
    auto stored = database->object("ChannelObject", 42);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->stringValue("name"),
              QString::fromUtf8("Nouvelles \xe2\x80\x94 'quoted' \"name\""));
    EXPECT_EQ(stored->dateValue("lastPublishedAt"), published);
    EXPECT_EQ(stored->doubleValue("score"), 2.5);
    EXPECT_TRUE(stored->boolValue("default"));
    EXPECT_FALSE(stored->value("backgroundImagePath").isValid()); // none stays none
    EXPECT_EQ(stored->integerValue("index"), 0);                  // default
    ASSERT_EQ(stored->list("items").count(), 1);
    // The item was never added directly; it came into the file through the channel's list.
    const Object item = stored->list("items").at(0);
    EXPECT_EQ(item.integerValue("likesCount"), 3);
    EXPECT_TRUE(item.dataValue("json").startsWith("{\"type\""));
    EXPECT_EQ(item.stringList("sharedSocialNetworks").toStringList(), QStringList{"mail"});
}

// An update by primary key must change the existing record and not replace it, or the lists and
// handles that refer to it would lose it.
TEST_F(MemoryStoreTest, AddOrUpdateRewritesTheStoredRecordInPlace) {
    Object first = feedSource("home");
    Object shared = feedItem("a", 1);
    first.list("items").append(shared);
    Object other = feedSource("bookmarks");
    other.list("items").append(feedItem("b"));
    database->write([&] { database->add({first, other}); });
    // By now `shared` is stored, so this adds a second reference to the same record, giving
    // bookmarks the order b, a.
    database->write([&] { other.list("items").append(shared); });

    // A separate unmanaged record that has nothing but the key "a" in common with the stored one.
    Object replacement = feedItem("a", 9);
    replacement.stringList("sharedSocialNetworks").append("mail");
    database->write([&] { database->addOrUpdate(replacement); });

    // After the call the new handle stands for the old record too, and the earlier handle shows
    // the new values without being fetched again.
    EXPECT_TRUE(replacement.isSameObject(shared));
    EXPECT_EQ(shared.integerValue("likesCount"), 9);
    EXPECT_EQ(shared.stringList("sharedSocialNetworks").toStringList(), QStringList{"mail"});
    EXPECT_EQ(idsOf(other.list("items")), (QStringList{"b", "a"})); // keeps its place
    // Still a and b: the update created no third item.
    EXPECT_EQ(database->objects("FeedItemObject").count(), 2);

    EXPECT_EQ(errorOf([&] { database->write([&] { database->add(feedItem("a")); }); }),
              DatabaseError::Code::PrimaryKeyExists);
    EXPECT_EQ(shared.integerValue("likesCount"), 9); // the failed write changed nothing
}

// Each kind of misuse has its own error code, and after all of them the stored item must read as
// it did at the start.
TEST_F(MemoryStoreTest, MisuseIsRefusedWithAClearErrorAndChangesNothing) {
    Object item = feedItem("a");
    database->write([&] { database->add(item); });

    // Paired by position with the codes in `expected`, so a case added here needs its code at the
    // same place there.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"write outside a transaction", [&] { item.setValue("likesCount", 1); }},
        {"unknown property", [&] { item.value("likes; DROP TABLE FeedItemObject"); }},
        {"wrong value type",
         [&] { database->write([&] { item.setValue("likesCount", "many"); }); }},
        {"none for a required value",
         [&] { database->write([&] { item.setValue("viewed", QVariant()); }); }},
        {"primary key change", [&] { database->write([&] { item.setValue("id", "b"); }); }},
        {"unknown type", [&] { database->objects("Nope"); }},
        {"list index", [&] { feedSource("x").list("items").at(0); }},
        {"nested write", [&] { database->write([&] { database->beginWrite(); }); }},
    };
    const std::vector<DatabaseError::Code> expected = {
        DatabaseError::Code::NotInWriteTransaction, DatabaseError::Code::UnknownName,
        DatabaseError::Code::InvalidValue,          DatabaseError::Code::InvalidValue,
        DatabaseError::Code::InvalidValue,          DatabaseError::Code::UnknownName,
        DatabaseError::Code::IndexOutOfRange,       DatabaseError::Code::AlreadyInWriteTransaction,
    };
    // The name is printed with a mismatch, since the index alone would not say which misuse
    // failed.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(errorOf(cases[i].second), expected[i]) << cases[i].first;
    // Several cases throw from inside write(), the nested one included, so this shows that an
    // exception leaves no transaction open.
    EXPECT_FALSE(database->isInWriteTransaction());
    EXPECT_EQ(item.integerValue("likesCount"), 0);
    EXPECT_EQ(item.stringValue("id"), "a");

    // A cancelled transaction leaves nothing behind; its new records are invalidated.
    Object added = feedItem("b");
    // Begin and cancel are called directly because write() commits when its function returns
    // normally.
    database->beginWrite();
    database->add(added);
    item.setValue("likesCount", 5);
    database->cancelWrite();
    // The cancelled record has no stored row to return to, so its handle becomes invalid, while
    // the item that existed before goes back to its old value of 0.
    EXPECT_TRUE(added.isInvalidated());
    EXPECT_EQ(item.integerValue("likesCount"), 0);
}

// An instance belongs to the thread that opened it, and this holds for its queries, its records
// and its transactions alike.
TEST_F(MemoryStoreTest, AnInstanceRefusesUseFromAnotherThread) {
    Object item = feedItem("a");
    database->write([&] { database->add(item); });
    std::vector<DatabaseError::Code> codes;
    std::thread other([&] {
        codes.push_back(errorOf([&] { database->objects("FeedItemObject").count(); }));
        codes.push_back(errorOf([&] { item.value("likesCount"); }));
        codes.push_back(errorOf([&] { database->beginWrite(); }));
    });
    // `codes` is filled by the other thread and read here without a lock, which is sound because
    // join() comes in between.
    other.join();
    EXPECT_EQ(codes, std::vector<DatabaseError::Code>(3, DatabaseError::Code::WrongThread));
}

// Builds a few channels whose key order, index order and store order all differ, so a wrong sort
// or filter cannot pass by chance.
TEST_F(MemoryStoreTest, QueriesFilterAndSortWithBoundValuesOnly) {
    database->write([&] {
        for (auto [id, name] : std::vector<std::pair<int, QString>>{
                 {3, "c"}, {1, "a"}, {2, "x' OR '1'='1"}, {4, "d"}}) {
            Object record = channel(id, name);
            // Index runs against the key: keys 1, 2, 3, 4 get 9, 8, 7, 6, so sorting by it gives
            // 4, 3, 2, 1. "default" is true for the even keys.
            record.setValue("index", qint64(10 - id));
            record.setValue("default", id % 2 == 0);
            database->add(record);
        }
    });
    Results channels = database->objects("ChannelObject");
    EXPECT_EQ(idsOf(channels), (QStringList{"3", "1", "2", "4"})); // store order
    EXPECT_EQ(idsOf(channels.sorted("index")), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(idsOf(channels.filter(Predicate::equal("default", true)).sorted("id")),
              (QStringList{"2", "4"}));
    // Without a sort the matches keep store order, and the key 99 that no record has is simply not
    // found.
    EXPECT_EQ(idsOf(channels.filter(Predicate::in("id", {1, 4, 99}))), (QStringList{"1", "4"}));
    // An empty set of values matches nothing; it is not treated as a missing condition that would
    // match everything.
    EXPECT_EQ(channels.filter(Predicate::in("id", {})).count(), 0);
    // The quotes belong to the name being searched, so it matches the one record stored with that
    // text and does not alter the query.
    EXPECT_EQ(idsOf(channels.filter(Predicate::equal("name", "x' OR '1'='1"))), QStringList{"2"});
    EXPECT_EQ(channels.filter(Predicate::equal("name", "' OR 1=1 --")).count(), 0);
    // Comparing with no value finds the records where the property is unset, here all four. Not
    // below 8 then keeps indices 9 and 8, which are keys 1 and 2.
    EXPECT_EQ(idsOf(channels.filter(Predicate::equal("backgroundImagePath", QVariant()) &&
                                    !Predicate::compare("index", Predicate::Comparison::Less, 8))),
              (QStringList{"1", "2"}));
    // Property names are checked against the schema, values against the property's type, and a
    // sort property has to be one with an order, which a list lacks.
    EXPECT_THROW(channels.filter(Predicate::equal("name) OR (1", 1)), DatabaseError);
    EXPECT_THROW(channels.filter(Predicate::equal("index", "seven")), DatabaseError);
    EXPECT_THROW(channels.sorted("items"), DatabaseError);

    // Results are live: a later write shows without asking again.
    Results defaults = channels.filter(Predicate::equal("default", true));
    EXPECT_EQ(defaults.count(), 2);
    // Channel 1 had "default" false, so the results created before this write go from 2 to 3.
    database->write([&] { database->object("ChannelObject", 1)->setValue("default", true); });
    EXPECT_EQ(defaults.count(), 3);
}

// Shows which opens lead to the same store: equal identifiers do, while a different identifier or
// a file of the same name does not.
TEST(InMemoryStoreTest, IdentifiersShareOrIsolateAndNeverTouchFiles) {
    QTemporaryDir folder;
    auto first = Database::open(memoryConfiguration("assistant"));
    auto sameName = Database::open(memoryConfiguration("assistant"));
    // Characters with a meaning in a URI are part of the identifier here, so this must not end up
    // in the "assistant" store.
    auto other = Database::open(memoryConfiguration("assistant?vfs=unix&x"));
    auto file = Database::open(fileConfiguration(folder.filePath("assistant")));
    EXPECT_EQ(first, sameName); // one instance per store and thread

    first->write([&] { first->add(feedItem("mine")); });
    EXPECT_EQ(idsOf(first->objects("FeedItemObject")), QStringList{"mine"});
    EXPECT_EQ(other->objects("FeedItemObject").count(), 0);
    EXPECT_EQ(file->objects("FeedItemObject").count(), 0);

    // A second connection to the same identifier (another thread) sees the same records.
    int seenElsewhere = -1;
    std::thread reader([&] {
        // Opened inside the thread because an instance cannot be used from another one. `first`
        // stays open meanwhile, and the committed item is visible through this second connection.
        auto there = Database::open(memoryConfiguration("assistant"));
        seenElsewhere = there->objects("FeedItemObject").count();
    });
    reader.join();
    EXPECT_EQ(seenElsewhere, 1);
    EXPECT_FALSE(QFileInfo::exists("/ferrolin-objectdb"));
    // The three names come from the file store alone: the database and the two side files SQLite
    // keeps in write-ahead log mode, present while `file` is still open.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{"assistant", "assistant-shm", "assistant-wal"}));

    // Deleting everything in one instance leaves the others alone.
    first->write([&] { first->deleteAll(); });
    // Writing to the other store after the deletion shows that the two neither share data nor
    // block each other.
    other->write([&] { other->add(feedItem("theirs")); });
    EXPECT_EQ(first->objects("FeedItemObject").count(), 0);
    EXPECT_EQ(other->objects("FeedItemObject").count(), 1);
}

// values() gives a record's properties in one call, and read() groups several reads; both are
// checked for unmanaged, stored and deleted records.
TEST_F(MemoryStoreTest, ValuesAreReadTogetherInsideOneRead) {
    Object item = feedItem("a", 7);
    EXPECT_EQ(item.values().value("likesCount"), QVariant(qint64(7)));
    database->write([&] { database->add(item); });
    database->read([&] {
        const QHash<QString, QVariant> values = item.values();
        EXPECT_EQ(values.value("id"), QVariant(QStringLiteral("a")));
        EXPECT_EQ(values.value("likesCount"), QVariant(qint64(7)));
        EXPECT_EQ(values.value("json"), item.value("json"));
        // List properties are left out of values(), so code that needs them has to ask for the
        // list itself.
        EXPECT_FALSE(values.contains("sharedSocialNetworks"));
        // A read may be opened inside another, but the line after it shows that a write may not be
        // started there.
        database->read([&] { EXPECT_EQ(item.integerValue("likesCount"), 7); }); // nested
        EXPECT_THROW(database->beginWrite(), DatabaseError);
    });
    // A read that throws ends; writes go on afterwards.
    EXPECT_THROW(database->read([] { throw std::runtime_error("reader failed"); }),
                 std::runtime_error);
    // Succeeds just if the failed read was closed on the way out, because an open read refuses
    // writes.
    database->write([&] { database->deleteObject(item); });
    EXPECT_THROW(item.values(), DatabaseError);
}

// Records of one type start from the same defaults, so a change to one must not leak into those
// created later, even through a copy of the schema.
TEST(RecordsTest, NewRecordsOfOneTypeStartFromItsDefaultsAndChangeOnlyThemselves) {
    const ObjectSchema schema("Tally",
                              {Property::integer("id"), Property::integer("count").withDefault(7),
                               Property::string("label").withDefault("none")},
                              "id");
    Object first(schema);
    first.setValue("count", 1);
    first.setValue("label", "first");
    const ObjectSchema copy = schema;
    // Created after `first` was changed: count must be 7 again and not the 1 set above.
    const Object second(copy);
    EXPECT_EQ(second.integerValue("count"), 7);
    EXPECT_EQ(second.stringValue("label"), "none");
    EXPECT_EQ(first.integerValue("count"), 1);
    EXPECT_FALSE(schema.tracksUnlisted());
    // The call works on a const schema and returns one with tracking on, so its result has to be
    // used. The property count stays 3, so tracking adds no property of its own.
    EXPECT_TRUE(schema.trackingUnlisted().tracksUnlisted());
    EXPECT_EQ(schema.trackingUnlisted().properties().size(), 3u);

    // A default that does not fit its property is refused at every record, not only the first.
    const ObjectSchema unfit("Unfit", {Property::integer("count").withDefault("seven")});
    // Tries twice because a record may reuse what an earlier one prepared from the schema; the
    // failure of the first attempt must not let the second succeed.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(errorOf([&] { Object record(unfit); }), DatabaseError::Code::InvalidValue);
}
