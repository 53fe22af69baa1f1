// Store files written at older schema versions open at the current one with the migration
// steps that their version needs. The old files are made here with the record types as they
// stood at each version.
#include "Lib/BaseStorageProtocol.h"
#include "Models/AssistantRowObject.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSourceObject.h"

#include "tests/support/TemporaryContainer.h"

#include "platform/objectdb/Configuration.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

using objectdb::Object;
using objectdb::ObjectSchema;
using objectdb::Property;

/// The stored record types as they stood at `version`: followerCount came with 1, the like
/// count and shared networks with 2, the search history with 3.
std::vector<ObjectSchema> typesAt(quint64 version) {
    std::vector<Property> channel{Property::integer(u"id"_qs), Property::string(u"name"_qs),
                                  Property::list(u"items"_qs, u"FeedItemObject"_qs)};
    if (version >= 1)
        channel.push_back(Property::integer(u"followerCount"_qs));
    std::vector<Property> item{Property::integer(u"id"_qs), Property::data(u"json"_qs)};
    if (version >= 2) {
        item.push_back(Property::integer(u"likesCount"_qs));
        item.push_back(Property::stringList(u"sharedSocialNetworks"_qs));
    }
    std::vector<Property> row{Property::string(u"id"_qs),
                              Property::link(u"subject"_qs, u"AssistantSubjectObject"_qs)};
    if (version >= 3)
        row.push_back(Property::list(u"searchHistory"_qs, u"AssistantButtonObject"_qs));
    return {
        ObjectSchema(u"ChannelObject"_qs, channel, u"id"_qs),
        ObjectSchema(u"FeedItemObject"_qs, item, u"id"_qs),
        ObjectSchema(
            u"FeedSourceObject"_qs,
            {Property::string(u"id"_qs), Property::list(u"items"_qs, u"FeedItemObject"_qs)},
            u"id"_qs),
        ObjectSchema(u"AssistantSubjectObject"_qs, {Property::string(u"id"_qs)}, u"id"_qs),
        ObjectSchema(u"AssistantButtonObject"_qs, {Property::string(u"title"_qs)}),
        ObjectSchema(u"AssistantRowObject"_qs, row, u"id"_qs),
    };
}

/// Writes a store file at `version`: a channel and a feed listing two items, two assistant
/// rows with a subject, and in every property that the version has a value other than its
/// default (follower count 5, like count 7, network "mail", one search-history entry).
void writeFileAt(const QString& path, quint64 version) {
    objectdb::Configuration configuration;
    configuration.filePath = path;
    configuration.schemaVersion = version;
    configuration.objectTypes = typesAt(version);
    const auto store = objectdb::Database::open(configuration);
    store->write([&] {
        Object channel(store->schema(u"ChannelObject"_qs));
        channel.setValue(u"id"_qs, 1);
        channel.setValue(u"name"_qs, u"News"_qs);
        if (version >= 1)
            channel.setValue(u"followerCount"_qs, 5);
        Object feed(store->schema(u"FeedSourceObject"_qs));
        feed.setValue(u"id"_qs, u"home"_qs);
        for (int id : {1, 2}) {
            Object item(store->schema(u"FeedItemObject"_qs));
            item.setValue(u"id"_qs, id);
            item.setValue(u"json"_qs, QByteArray(R"({"id":)") + QByteArray::number(id) + '}');
            if (version >= 2) {
                item.setValue(u"likesCount"_qs, 7);
                item.stringList(u"sharedSocialNetworks"_qs).append(u"mail"_qs);
            }
            channel.list(u"items"_qs).append(item);
            feed.list(u"items"_qs).append(item);

            Object subject(store->schema(u"AssistantSubjectObject"_qs));
            subject.setValue(u"id"_qs, QString::number(id));
            Object row(store->schema(u"AssistantRowObject"_qs));
            row.setValue(u"id"_qs, QString::number(id));
            row.setLink(u"subject"_qs, subject);
            if (version >= 3) {
                Object button(store->schema(u"AssistantButtonObject"_qs));
                button.setValue(u"title"_qs, u"recent"_qs);
                row.list(u"searchHistory"_qs).append(button);
            }
            store->add(row);
        }
        store->add(channel);
        store->add(feed);
    });
}

struct MigrationCase {
    quint64 version;
    qint64 followerCount;
    qint64 likesCount;
    QStringList networks;
    int searchHistory;
    bool keepsSubject;
};

class BaseStorageProtocolTest : public testsupport::ContainerTest {
protected:
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
};

TEST_F(BaseStorageProtocolTest, OlderFilesOpenAtVersionFourWithTheStepsOfTheirVersion) {
    // Each step runs for the versions before the one that added its property, so what a
    // version already held is kept and only what it lacked is reset.
    const std::vector<MigrationCase> cases = {
        {0, 0, 0, {}, 0, false},           {1, 5, 0, {}, 0, false},
        {2, 5, 7, {u"mail"_qs}, 0, false}, {3, 5, 7, {u"mail"_qs}, 1, false},
        {4, 5, 7, {u"mail"_qs}, 1, true},
    };
    BaseStorageProtocol base;
    base.configureMigration();
    const QString path = objectdb::Configuration::defaultConfiguration().filePath;
    ASSERT_EQ(path, container.containerPath() + u"/default.objectdb"_qs);
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.version);
        QFile::remove(path);
        QFile::remove(path + u"-wal"_qs);
        QFile::remove(path + u"-shm"_qs);
        writeFileAt(path, c.version);

        const auto store = objectdb::Database::open();
        EXPECT_EQ(ChannelObject(*store->object(u"ChannelObject"_qs, 1)).followerCount(),
                  c.followerCount);
        for (const Object& record : store->objects(u"FeedItemObject"_qs).toVector()) {
            const FeedItemObject item(record);
            EXPECT_EQ(item.likesCount(), c.likesCount);
            EXPECT_EQ(item.sharedSocialNetworks().toStringList(), c.networks);
            EXPECT_FALSE(item.liked()); // a property new to the file starts at its default
            EXPECT_EQ(item.channels().count(), 1);
        }
        EXPECT_EQ(store->objects(u"AssistantRowObject"_qs).count(), 2);
        for (const Object& record : store->objects(u"AssistantRowObject"_qs).toVector()) {
            const AssistantRowObject row(record);
            EXPECT_EQ(row.searchHistory().count(), c.searchHistory);
            EXPECT_EQ(row.subject().has_value(), c.keepsSubject);
        }
        // The records themselves survive: subjects, the feed and its list, the items' JSON.
        EXPECT_EQ(store->objects(u"AssistantSubjectObject"_qs).count(), 2);
        EXPECT_EQ(
            FeedSourceObject(*store->object(u"FeedSourceObject"_qs, u"home"_qs)).items().count(),
            2);
        EXPECT_EQ(FeedItemObject(*store->object(u"FeedItemObject"_qs, 2)).json(),
                  QByteArray(R"({"id":2})"));
    }
}

TEST_F(BaseStorageProtocolTest, TheMigrationRunsOncePerFile) {
    BaseStorageProtocol base;
    base.configureMigration();
    const QString path = objectdb::Configuration::defaultConfiguration().filePath;
    writeFileAt(path, 3);
    {
        const auto store = objectdb::Database::open();
        EXPECT_FALSE(AssistantRowObject(*store->object(u"AssistantRowObject"_qs, u"1"_qs))
                         .subject()
                         .has_value());
        // A subject set after the migration is kept by the next opening.
        store->write([&] {
            AssistantSubjectObject subject;
            subject.setId(u"new"_qs);
            AssistantRowObject(*store->object(u"AssistantRowObject"_qs, u"1"_qs))
                .setSubject(subject);
        });
    }
    const auto reopened = objectdb::Database::open();
    EXPECT_EQ(
        AssistantRowObject(*reopened->object(u"AssistantRowObject"_qs, u"1"_qs)).subject()->id(),
        u"new"_qs);
}

} // namespace
} // namespace ferrolin
