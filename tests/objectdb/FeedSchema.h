// Record types shaped like the app's stored feed: items with a string key and their JSON,
// feed sources and channels that list them, and helpers to open stores of them.
#pragma once

#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/StringList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace objectdbtest {

using namespace objectdb;

// The linking properties hold nothing of their own: each names a type and the list in it to look
// through, so "channels" answers which ChannelObject records have this item in "items". Renaming
// either "items" list means changing the name here too.
inline ObjectSchema feedItemSchema() {
    return ObjectSchema(QStringLiteral("FeedItemObject"),
                        {Property::string("id"), Property::boolean("viewed"),
                         Property::integer("likesCount"), Property::data("json"),
                         Property::stringList("sharedSocialNetworks"),
                         Property::linkingObjects("channels", "ChannelObject", "items"),
                         Property::linkingObjects("feedSources", "FeedSourceObject", "items")},
                        QStringLiteral("id"));
}

inline ObjectSchema feedSourceSchema() {
    return ObjectSchema(QStringLiteral("FeedSourceObject"),
                        {Property::string("id"), Property::list("items", "FeedItemObject")},
                        QStringLiteral("id"));
}

// This type has an integer key where the other two have a string key, so lookups pass a number,
// such as 42. The nullable properties may hold no value; the rest start from a default when unset,
// for instance 0 for "index".
inline ObjectSchema channelSchema() {
    return ObjectSchema(QStringLiteral("ChannelObject"),
                        {Property::integer("id"), Property::integer("index"),
                         Property::string("name"),
                         Property::string("backgroundImagePath").nullable(),
                         Property::date("lastPublishedAt").nullable(), Property::real("score"),
                         Property::boolean("default"), Property::list("items", "FeedItemObject")},
                        QStringLiteral("id"));
}

// The three types go together because their list and linking properties refer to one another by
// name.
inline std::vector<ObjectSchema> feedTypes() {
    return {feedItemSchema(), feedSourceSchema(), channelSchema()};
}

// The identifier decides what is shared: opening twice with the same one reaches the same records,
// so unrelated tests need different identifiers.
inline Configuration memoryConfiguration(const QString& identifier) {
    Configuration configuration;
    configuration.inMemoryIdentifier = identifier;
    configuration.objectTypes = feedTypes();
    return configuration;
}

inline Configuration fileConfiguration(const QString& path) {
    Configuration configuration;
    configuration.filePath = path;
    configuration.objectTypes = feedTypes();
    return configuration;
}

// The JSON is built around the key, so feedItem("a") holds
// {"type":"content","attributes":{"id":"a"}}. The item is unmanaged until it, or a record listing
// it, is added to a database.
inline Object feedItem(const QString& id, qint64 likes = 0) {
    Object item(feedItemSchema());
    item.setValue("id", id);
    item.setValue("likesCount", likes);
    item.setValue("json",
                  QByteArray(R"({"type":"content","attributes":{"id":")") + id.toUtf8() + "\"}}");
    return item;
}

inline Object feedSource(const QString& id) {
    Object source(feedSourceSchema());
    source.setValue("id", id);
    return source;
}

// Sets just the key and the name; a test that needs "index", "default" or a date sets it before
// adding the record.
inline Object channel(qint64 id, const QString& name) {
    Object record(channelSchema());
    record.setValue("id", id);
    record.setValue("name", name);
    return record;
}

/// The primary keys of a list's records, in order.
inline QStringList idsOf(const List& list) {
    QStringList ids;
    for (const Object& record : list.toVector())
        ids.append(record.stringValue("id"));
    return ids;
}

// Goes through the primary key and turns it into text, so it also serves channels: key 7 comes out
// as "7". The list overload reads a string property named "id" instead.
inline QStringList idsOf(const Results& results) {
    QStringList ids;
    for (const Object& record : results.toVector())
        ids.append(record.primaryKey().toString());
    return ids;
}

/// A fresh in-memory store per test, named after the test so that tests never share one.
class MemoryStoreTest : public ::testing::Test {
protected:
    // Suite and test name are joined with a dot, which gives each test its own identifier and so
    // an empty store to start with.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        database = Database::open(memoryConfiguration(QString::fromUtf8(info->test_suite_name()) +
                                                      '.' + QString::fromUtf8(info->name())));
    }

    std::shared_ptr<Database> database;
};

} // namespace objectdbtest
