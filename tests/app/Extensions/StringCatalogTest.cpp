/*
 * Checks the app's texts: each shipped English entry needs a catalog member, and a member returns
 * the entry of its key with the arguments filled in, or else its English default. The fixture
 * steers the lookup through two environment variables, for the resources folder and the preferred
 * languages. Some tests read the shipped tables; others switch to a temporary folder, write JSON
 * tables there and then read them. A table is written before its first successful read, because
 * from then on its texts come from memory.
 */
#include "Extensions/StringCatalog.h"
#include "Extensions/StringCatalogMembers.h"

#include "BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

using namespace ferrolin;

namespace {

// Points the main bundle at a temporary folder (or leaves the shipped one), makes English the
// user's language and locale, and puts everything back afterwards.
class StringCatalogTest : public ::testing::Test {
protected:
    // The old values are saved before anything changes, since the environment and the default
    // locale belong to the whole process. Fixing language and locale keeps the results the same on
    // a machine set to another language.
    void SetUp() override {
        previousResources_ = qgetenv("FERROLIN_RESOURCES_DIR");
        previousLanguages_ = qgetenv("FERROLIN_PREFERRED_LOCALIZATIONS");
        previousLocale_ = QLocale();
        preferLanguages("en-US,en");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        restore("FERROLIN_RESOURCES_DIR", previousResources_);
        restore("FERROLIN_PREFERRED_LOCALIZATIONS", previousLanguages_);
        QLocale::setDefault(previousLocale_);
    }

    // A null value stands for a variable that was not set. It is removed again, as writing it back
    // would leave an empty variable behind.
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    static void preferLanguages(const char* languages) {
        qputenv("FERROLIN_PREFERRED_LOCALIZATIONS", languages);
    }

    // The folder starts without any tables, so members give their defaults until writeTable has
    // run. The lookup follows the variable on the next read, with no reload call.
    void useTemporaryBundle() { qputenv("FERROLIN_RESOURCES_DIR", bundle_.path().toUtf8()); }

    // Takes raw bytes so that a test can also write a table that is not valid JSON. Truncating
    // lets a test replace a table it wrote before. The localization is used as the folder name as
    // given, for example pt_BR with an underscore.
    void writeTable(const QString& localization, QStringView table, const QByteArray& contents) {
        const QString folder = bundle_.filePath(QStringLiteral("strings/") + localization);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + u'/' + table.toString() + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    void writeTable(const QString& localization, QStringView table, const QJsonObject& entries) {
        writeTable(localization, table, QJsonDocument(entries).toJson());
    }

    // Reads the shipped file directly instead of through the catalog, so the expected values do
    // not come from the code under test. A file that cannot be opened gives an empty object, which
    // shows up as failed comparisons.
    static QJsonObject shippedTable(QStringView table) {
        QFile file(QString::fromUtf8(buildpaths::resourcesDir) + QStringLiteral("/strings/en/") +
                   table.toString() + QStringLiteral(".json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir bundle_;

private:
    QByteArray previousResources_;
    QByteArray previousLanguages_;
    QLocale previousLocale_;
};

} // namespace

TEST_F(StringCatalogTest, EveryTableEntryHasAMemberThatFindsItsKey) {
    std::map<QString, qsizetype> membersPerTable;
    // This loop checks the members against the tables, and the counts below check the tables
    // against the members: an entry added to a file without a member makes the file larger than
    // its count.
    for (const StringCatalogMember& member : stringCatalogMembers()) {
        ++membersPerTable[member.table.toString()];
        EXPECT_EQ(shippedTable(member.table).value(member.key.toString()).toString(),
                  member.english)
            << member.name;
    }
    const QStringList tables =
        QDir(QString::fromUtf8(buildpaths::resourcesDir) + QStringLiteral("/strings/en"))
            .entryList({QStringLiteral("*.json")}, QDir::Files);
    // Catches a table file that has no members. It has to come before the loop, where
    // membersPerTable[table] would add a zero entry for an unknown name.
    ASSERT_EQ(membersPerTable.size(), size_t(tables.size()));
    for (const QString& file : tables) {
        const QString table = file.chopped(5); // ".json"
        EXPECT_EQ(membersPerTable[table], shippedTable(table).size()) << table.toStdString();
    }
}

TEST_F(StringCatalogTest, EveryMemberReadsItsOwnEntryWithItsArgumentsOrItsEnglishDefault) {
    // Uses the same formatter as the members, so this test checks which entry is read, and the
    // formatting has tests of its own.
    const auto english = [](const StringCatalogMember& member) {
        return StringFormat::format(member.english, member.sampleArguments);
    };
    for (const StringCatalogMember& member : stringCatalogMembers())
        EXPECT_EQ(member.readWithSampleArguments(), english(member))
            << member.name << " (shipped tables)";

    useTemporaryBundle(); // no string tables at all: the defaults
    for (const StringCatalogMember& member : stringCatalogMembers())
        EXPECT_EQ(member.readWithSampleArguments(), english(member))
            << member.name << " (no tables)";

    // Each entry of a copy of the shipped tables is marked with its table and key; every member
    // must then read its marked entry, with its arguments in place.
    const auto mark = [](const StringCatalogMember& member) {
        // The prefix differs for each table and key, so a member that reads another entry is
        // caught even when both have the same English text.
        return u'[' + member.table.toString() + u'|' + member.key.toString() + QStringLiteral("] ");
    };
    std::map<QString, QJsonObject> marked;
    // The mark goes in front and the English text keeps its placeholders, so the arguments are
    // still filled in when the entry is read.
    for (const StringCatalogMember& member : stringCatalogMembers())
        marked[member.table.toString()][member.key.toString()] =
            mark(member) + member.english.toString();
    // The same folder was just read without tables, so this also shows that a missing table is
    // looked for again once it exists.
    for (const auto& [table, entries] : marked)
        writeTable(u"en"_qs, table, entries);
    for (const StringCatalogMember& member : stringCatalogMembers())
        EXPECT_EQ(member.readWithSampleArguments(), mark(member) + english(member)) << member.name;
}

TEST_F(StringCatalogTest, TextsOfTheCatalogWithTheirArguments) {
    struct Case {
        QString read;
        const char* expected;
    };
    // The texts are read while this list is built, from the shipped tables. A text that repeats a
    // name takes it once for each place: lockOutTitle gets "Touch ID" twice.
    const std::vector<Case> cases = {
        {Localizable::aboutVersion(u"2.0"_qs, u"15"_qs), "Version 2.0 (15)"},
        {Localizable::settingsAboutLabel(u"ferrolin"_qs), "About ferrolin"},
        {Localizable::pushNotificationAlertDescription(u"Acme"_qs, u"Acme"_qs),
         "Looks like you might be missing out on the latest information from Acme!\n\n Please "
         "allow Acme to send you push notifications."},
        {V330::daysAgo(3), "3 days ago"},
        {V330::daysAgo(1), "1 days ago"},
        {V330::profileActivityShortListItemTitle(2), "In 2 Channels"},
        {V330::profileActivityShortListEmptyStatePrompt(),
         "You’ve been quiet around here 🙊\nSubmit something to see your activity"},
        {V350::submissionYourPostsShortListEmptyStatePrompt(),
         "You’ve been quiet around here 🙊 Submit something to see your activity"},
        {V340::inviteActionBody(u"Acme"_qs, u"Kim"_qs),
         "Follow this link to join me in the Acme community, from Kim."},
        {V341::enableBiometricsTitle(u"Face ID"_qs, u"Acme"_qs), "Face ID for Acme"},
        {V341::lockOutTitle(u"Touch ID"_qs, u"Touch ID"_qs),
         "Touch ID has been locked out due to few failed attempts. Enter iPhone passcode to "
         "enable Touch ID."},
        {V350::submissionPermissionsCameraDescription(u"ferrolin"_qs),
         "To take a photo or video, ferrolin needs permission to use your camera"},
        {V363::mentionNotificationMore(u"3"_qs), "3 more notifications"},
        {V363::mentionNotificationOneMore(), "1 more notification"},
        {StringCatalog::localizedString(u"Settings.title", u"v2.8.2", u"Settings"), "Settings"},
    };
    // Some expected texts hold a curly apostrophe and an emoji, so they have to be decoded as
    // UTF-8.
    for (const Case& c : cases)
        EXPECT_EQ(c.read, QString::fromUtf8(c.expected));
}

TEST_F(StringCatalogTest, MissingEntriesTablesAndBrokenTablesGiveTheDefault) {
    useTemporaryBundle();
    writeTable(u"en"_qs, Localizable::tableName, QJsonObject{{u"featured"_qs, u"Top"_qs}});
    EXPECT_EQ(Localizable::featured(), u"Top"_qs);
    // Not the key "explore.new-item-counter.none": the empty default.
    EXPECT_EQ(Localizable::exploreNewItemCounterNone(), QString());
    // The table exists but lacks this entry, so the default applies to the entry alone.
    EXPECT_EQ(Localizable::featureUnavailableTitle(), u"Feature Unavailable"_qs);
    EXPECT_EQ(V330::profileTitle(), u"Profile"_qs); // no such table

    // The text breaks off after the comma, which makes the whole table invalid: even the complete
    // Retry entry is not used.
    writeTable(u"en"_qs, V302::tableName, QByteArray("{ \"Retry\": \"Again\", "));
    EXPECT_EQ(V302::retry(), u"Retry"_qs);
    // A value that is not a string counts as missing, but only for its own entry: Retry falls back
    // while Save is still read. It also shows that a table that failed to parse is read again
    // later.
    writeTable(u"en"_qs, V302::tableName, QByteArray("{ \"Retry\": 7, \"Save\": \"Keep\" }"));
    EXPECT_EQ(V302::retry(), u"Retry"_qs);
    EXPECT_EQ(V302::save(), u"Keep"_qs);
}

TEST_F(StringCatalogTest, EntriesFormatSafelyWithStrayPercentSignsAndReorderedArguments) {
    useTemporaryBundle();
    // The first entry swaps its arguments by position. The second gets one argument, which fills
    // the first %@; the later placeholders and the stray percent signs stay as text.
    writeTable(u"en"_qs, V341::tableName,
               QJsonObject{{u"enable-biometrics.title"_qs, u"%2$@: %1$@"_qs},
                           {u"biometrics.enabled"_qs, u"100% %@ %@ %d %s %n %"_qs},
                           {u"biometrics-disable.title"_qs, u"%"_qs}});
    EXPECT_EQ(V341::enableBiometricsTitle(u"Face ID"_qs, u"Acme"_qs), u"Acme: Face ID"_qs);
    EXPECT_EQ(V341::biometricsEnabled(u"Face ID"_qs), u"100% Face ID %@ %d %s %n %"_qs);
    EXPECT_EQ(V341::biometricsDisableTitle(u"Face ID"_qs), u"%"_qs);
}

TEST_F(StringCatalogTest, TheUsersLanguageChoosesTheLocalization) {
    useTemporaryBundle();
    writeTable(u"en"_qs, V302::tableName,
               QJsonObject{{u"Save"_qs, u"Save it"_qs}, {u"Retry"_qs, u"Try again"_qs}});
    writeTable(u"de"_qs, V302::tableName, QJsonObject{{u"Save"_qs, u"Speichern"_qs}});
    writeTable(u"pt_BR"_qs, V302::tableName, QJsonObject{{u"Save"_qs, u"Salvar"_qs}});

    EXPECT_EQ(V302::save(), u"Save it"_qs);
    // There is no de_AT table, so the plain de table serves the regional preference.
    preferLanguages("de-AT,en");
    EXPECT_EQ(V302::save(), u"Speichern"_qs);
    EXPECT_EQ(V302::retry(), u"Retry"_qs); // not in German: the default, not the English table
    // The preference is written with a hyphen and the folder with an underscore, and the two must
    // still match.
    preferLanguages("pt-BR");
    EXPECT_EQ(V302::save(), u"Salvar"_qs);
    // With no French table the English one is used. The fallback thus picks a whole localization,
    // unlike the single German entry missing above, which went to its default.
    preferLanguages("fr-FR");
    EXPECT_EQ(V302::save(), u"Save it"_qs);

    struct Case {
        QStringList preferred;
        QStringList available;
        const char* chosen;
    };
    // An exact region wins over the bare language even when listed later, and a second preference
    // wins over English. English is the last resort; without it the result is empty.
    const std::vector<Case> cases = {
        {{u"de-AT"_qs, u"de"_qs}, {u"en"_qs, u"de"_qs}, "de"},
        {{u"pt-BR"_qs}, {u"pt"_qs, u"pt_BR"_qs}, "pt_BR"},
        {{u"fr-FR"_qs, u"de"_qs}, {u"en"_qs, u"de"_qs}, "de"},
        {{u"fr-FR"_qs}, {u"en"_qs, u"de"_qs}, "en"},
        {{u"fr-FR"_qs}, {u"de"_qs}, ""},
        {{}, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringCatalog::localization(c.preferred, c.available),
                  QString::fromUtf8(c.chosen))
            << c.preferred.join(u',').toStdString();
}

// Once a table has been read, its texts come from memory: taking the file away (or the whole
// folder) changes nothing for the rest of the run.
TEST_F(StringCatalogTest, ATableReadOnceIsNotLookedForAgain) {
    useTemporaryBundle();
    writeTable(u"en"_qs, V302::tableName, QJsonObject{{u"Save"_qs, u"Keep"_qs}});
    EXPECT_EQ(V302::save(), u"Keep"_qs);
    // If the folder were still there, the second read would prove nothing.
    ASSERT_TRUE(QDir(bundle_.filePath(u"strings"_qs)).removeRecursively());
    EXPECT_EQ(V302::save(), u"Keep"_qs);
}
