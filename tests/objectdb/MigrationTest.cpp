/*
 * Checks that a stored file is brought up to a newer schema version step by step, and that a
 * failure leaves it usable as before. A file is first written with the types of an old version,
 * then opened again at version 4 with a migration block that notes which steps ran. Values seeded
 * in the file, property defaults and values set by a step all differ, so a result shows where it
 * came from. The first database must be released before the file is opened at another version. The
 * last test covers the process-wide default configuration.
 */
#include "platform/objectdb/Migration.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/StringList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace objectdb;

namespace {

// The record types as they stood at each schema version. Defaults of the properties that
// later versions add are -1, so a value of 0 proves that the migration step set it.
std::vector<ObjectSchema> typesAt(quint64 version) {
    // Properties accumulate with the version, so typesAt(2) also has what version 1 added. Version
    // 4 has the same properties as version 3, because its step changes data and not the schema.
    std::vector<Property> channel{Property::integer("id"), Property::string("name")};
    if (version >= 1)
        channel.push_back(Property::integer("followerCount").withDefault(qint64(-1)));
    std::vector<Property> item{Property::integer("id")};
    if (version >= 2) {
        item.push_back(Property::integer("likesCount").withDefault(qint64(-1)));
        item.push_back(Property::stringList("sharedSocialNetworks"));
    }
    std::vector<Property> row{Property::string("id"),
                              Property::link("subject", "AssistantSubjectObject")};
    if (version >= 3)
        row.push_back(Property::list("searchHistory", "AssistantButtonObject"));
    // AssistantButtonObject has no primary key, so buttons with the same title can exist side by
    // side.
    return {
        ObjectSchema("ChannelObject", channel, "id"),
        ObjectSchema("FeedItemObject", item, "id"),
        ObjectSchema("AssistantSubjectObject", {Property::string("id"), Property::string("title")},
                     "id"),
        ObjectSchema("AssistantButtonObject", {Property::string("title")}),
        ObjectSchema("AssistantRowObject", row, "id"),
    };
}

/// The steps the app runs, cumulative by old version; records which ran.
MigrationBlock appMigration(QStringList* stepsRun) {
    // The block keeps the raw pointer, so the list must outlive each open that may run it. The
    // conditions are separate ifs, not a chain: a file at version 1 skips the first and runs the
    // other three in order.
    return [stepsRun](Migration& migration, quint64 oldVersion) {
        if (oldVersion < 1) {
            stepsRun->append("followerCount");
            migration.enumerateObjects("ChannelObject",
                                       [](Object& r) { r.setValue("followerCount", 0); });
        }
        if (oldVersion < 2) {
            stepsRun->append("likes");
            migration.enumerateObjects("FeedItemObject", [](Object& r) {
                // The 0 is written over the -1 that the new column starts with, so a step that did
                // not run would show as -1.
                r.setValue("likesCount", 0);
                r.setValue("sharedSocialNetworks", QStringList());
            });
        }
        if (oldVersion < 3) {
            stepsRun->append("searchHistory");
            migration.enumerateObjects("AssistantRowObject", [](Object& r) {
                r.setValue("searchHistory", QVariantList());
            });
        }
        // Clears the link by setting no value; the subject it pointed to is not deleted.
        if (oldVersion < 4) {
            stepsRun->append("subject");
            migration.enumerateObjects("AssistantRowObject",
                                       [](Object& r) { r.setValue("subject", QVariant()); });
        }
    };
}

// The block is optional because seeding a new file has no older data to convert.
Configuration configurationAt(const QString& path, quint64 version, MigrationBlock block = {}) {
    Configuration configuration;
    configuration.filePath = path;
    configuration.schemaVersion = version;
    configuration.objectTypes = typesAt(version);
    configuration.migrationBlock = std::move(block);
    return configuration;
}

/// Writes a file at `version` holding one channel, two feed items and two assistant rows.
void seedFile(const QString& path, quint64 version) {
    // Held by a local variable, so the database is let go on return and the test's own open starts
    // from the file.
    auto database = Database::open(configurationAt(path, version));
    database->write([&] {
        // Schemas come from the opened database, so each record has just the properties of that
        // version. This is why the values further down are set behind version checks: at version 0
        // there is no followerCount to set.
        Object channel(database->schema("ChannelObject"));
        channel.setValue("id", 1);
        if (version >= 1)
            channel.setValue("followerCount", 5);
        database->add(channel);
        // Keys 1 and 2 are used for the items, and as text for the subjects and rows.
        for (int id : {1, 2}) {
            Object item(database->schema("FeedItemObject"));
            item.setValue("id", id);
            if (version >= 2) {
                item.setValue("likesCount", 7);
                item.stringList("sharedSocialNetworks").append("mail");
            }
            database->add(item);
            Object subject(database->schema("AssistantSubjectObject"));
            subject.setValue("id", QString::number(id));
            Object row(database->schema("AssistantRowObject"));
            row.setValue("id", QString::number(id));
            // The subject is not added on its own; adding the row that links to it stores it too,
            // which gives the two subjects counted later.
            row.setLink("subject", subject);
            if (version >= 3) {
                Object button(database->schema("AssistantButtonObject"));
                button.setValue("title", "recent");
                row.list("searchHistory").append(button);
            }
            database->add(row);
        }
    });
}

// The version a file starts at, the steps expected to run, and the values expected in its records
// afterwards.
struct MigrationCase {
    quint64 oldVersion;
    QStringList steps;
    qint64 followerCount;
    qint64 likesCount;
    QStringList networks;
    int searchHistory;
    bool keepsSubject;
};

} // namespace

TEST(MigrationTest, AnOlderFileGetsEveryStepWhoseConditionHoldsOnce) {
    // A 5, 7 or "mail" was seeded and must survive, while a 0 or an empty list was set by a step.
    // From version 2, for example, likesCount stays 7 and searchHistory is empty, and the subject
    // link is cleared in all cases below 4.
    const std::vector<MigrationCase> cases = {
        {0, {"followerCount", "likes", "searchHistory", "subject"}, 0, 0, {}, 0, false},
        {1, {"likes", "searchHistory", "subject"}, 5, 0, {}, 0, false},
        {2, {"searchHistory", "subject"}, 5, 7, {"mail"}, 0, false},
        {3, {"subject"}, 5, 7, {"mail"}, 1, false},
        {4, {}, 5, 7, {"mail"}, 1, true},
    };
    for (const MigrationCase& testCase : cases) {
        SCOPED_TRACE(testCase.oldVersion);
        // A new folder for each case, so no file from an earlier version is found at the path.
        QTemporaryDir folder;
        const QString path = folder.filePath("default.objectdb");
        seedFile(path, testCase.oldVersion);

        QStringList steps;
        {
            // The inner scope releases this database before the second open, which therefore has
            // to read the version from the file.
            auto database = Database::open(configurationAt(path, 4, appMigration(&steps)));
            EXPECT_EQ(steps, testCase.steps);
            EXPECT_EQ(database->object("ChannelObject", 1)->integerValue("followerCount"),
                      testCase.followerCount);
            for (const Object& item : database->objects("FeedItemObject").toVector()) {
                EXPECT_EQ(item.integerValue("likesCount"), testCase.likesCount);
                EXPECT_EQ(item.stringList("sharedSocialNetworks").toStringList(),
                          testCase.networks);
            }
            for (const Object& row : database->objects("AssistantRowObject").toVector()) {
                EXPECT_EQ(row.list("searchHistory").count(), testCase.searchHistory);
                EXPECT_EQ(!row.link("subject").isNull(), testCase.keepsSubject);
            }
            EXPECT_EQ(database->objects("AssistantSubjectObject").count(),
                      2); // links cleared, records kept
        }
        // The version is stored: opening again runs nothing.
        steps.clear();
        Database::open(configurationAt(path, 4, appMigration(&steps)));
        EXPECT_TRUE(steps.isEmpty());
    }
}

TEST(MigrationTest, AFailingMigrationKeepsTheFileAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath("default.objectdb");
    seedFile(path, 0);
    QStringList steps;
    // All four steps run before the throw, so there are real changes to undo. An exception from
    // the block reaches the caller of open unchanged, as a std::runtime_error.
    auto failing = [&](Migration& migration, quint64 oldVersion) {
        appMigration (&steps)(migration, oldVersion);
        throw std::runtime_error("stop");
    };
    EXPECT_THROW(Database::open(configurationAt(path, 4, failing)), std::runtime_error);

    // Still version 0 with the old columns: the next open runs every step again.
    steps.clear();
    auto database = Database::open(configurationAt(path, 4, appMigration(&steps)));
    // Four steps mean the block was again given old version 0; had the failed attempt stored
    // version 4, the list would be empty.
    EXPECT_EQ(steps.size(), 4);
    EXPECT_EQ(database->object("ChannelObject", 1)->integerValue("followerCount"), 0);
    // Lets go of the version 4 database so that the next open deals with the file itself.
    database.reset();

    // A file newer than the configuration is refused rather than misread.
    try {
        Database::open(configurationAt(path, 3));
        // Reached when open does not throw. ADD_FAILURE records the failure without throwing, so
        // the catch below handles nothing but the expected error.
        ADD_FAILURE() << "opened a newer file";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), DatabaseError::Code::SchemaVersionTooNew);
    }
}

TEST(MigrationTest, TheDefaultConfigurationIsUsedByOpenWithoutArguments) {
    QTemporaryDir folder;
    // The default is shared by the whole process, so it is saved here and put back at the end;
    // otherwise later code would open a path in a deleted folder.
    const Configuration previous = Configuration::defaultConfiguration();
    Configuration configuration = configurationAt(folder.filePath("default.objectdb"), 4);
    Configuration::setDefaultConfiguration(configuration);
    auto database = Database::open();
    EXPECT_EQ(database->configuration().filePath, configuration.filePath);
    // Compares pointers: opening the same store again on this thread returns the instance already
    // open, whether the configuration is passed or taken from the default.
    EXPECT_EQ(database, Database::open(configuration));
    Configuration::setDefaultConfiguration(previous);
}
