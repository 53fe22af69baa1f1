/*
 * Checks how a bundle reads its Info.plist, finds resources and chooses localizations. The fixture
 * points two environment variables at a temporary folder and a fixed language list; the tests
 * write files into that folder and compare what a Bundle reports. Some go through Bundle::main(),
 * which takes its folder from the environment, while one builds bundles on the folder directly.
 * The environment and the main bundle are shared by the whole process, so both are put back after
 * each test.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using foundation::Bundle;
using foundation::PropertyList;

namespace {

// Points the main bundle at a temporary folder and the preferred localizations at a fixed
// list, and puts the environment back afterwards.
class BundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousResources_ = qgetenv(Bundle::resourcesEnvironmentKey);
        previousLocalizations_ = qgetenv(Bundle::localizationsEnvironmentKey);
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so
        // whether it was set is kept apart; TearDown can then unset it again.
        hadLocalizations_ = qEnvironmentVariableIsSet(Bundle::localizationsEnvironmentKey);
        qputenv(Bundle::resourcesEnvironmentKey, folder_.path().toUtf8());
        // The space after the comma is on purpose: the list must still come back as "de" and "en",
        // without it.
        qputenv(Bundle::localizationsEnvironmentKey, "de, en");
    }
    void TearDown() override {
        qputenv(Bundle::resourcesEnvironmentKey, previousResources_);
        if (hadLocalizations_)
            qputenv(Bundle::localizationsEnvironmentKey, previousLocalizations_);
        else
            qunsetenv(Bundle::localizationsEnvironmentKey);
        // Must follow the restored variables, so that the main bundle is not left on the temporary
        // folder, which is deleted with the fixture.
        Bundle::reloadMain();
    }

    // Parent folders are made first because opening a file for writing does not create them;
    // "en.lproj/Localizable.strings" needs this. The file is closed, and its content flushed, when
    // it goes out of scope, so a bundle can read it as soon as this returns.
    void writeFile(const QString& relativePath, const QByteArray& content) {
        const QString path = folder_.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void writeInfo(const QVariantMap& info) {
        ASSERT_TRUE(PropertyList::writeFile(info, folder_.filePath(QStringLiteral("Info.plist"))));
    }

    QTemporaryDir folder_;

private:
    QByteArray previousResources_;
    QByteArray previousLocalizations_;
    bool hadLocalizations_ = false;
};

} // namespace

TEST_F(BundleTest, ReadsInfoValuesFromTheOverriddenFolder) {
    writeInfo({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.app")},
               {QStringLiteral("CFBundleShortVersionString"), QStringLiteral("3.6.3")},
               {QStringLiteral("CFBundleVersion"), QStringLiteral("1204")},
               {QStringLiteral("Environment"), QStringLiteral("Staging")}});
    Bundle::reloadMain();
    const Bundle bundle = Bundle::main();
    EXPECT_EQ(bundle.resourcePath(), QDir::cleanPath(folder_.path()));
    EXPECT_EQ(bundle.bundleIdentifier(), QStringLiteral("com.example.app"));
    EXPECT_EQ(bundle.shortVersion(), QStringLiteral("3.6.3"));
    EXPECT_EQ(bundle.build(), QStringLiteral("1204"));
    EXPECT_EQ(bundle.objectForInfoDictionaryKey(QStringLiteral("Environment")).toString(),
              QStringLiteral("Staging"));
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey(QStringLiteral("Missing")).isValid());
    EXPECT_EQ(bundle.preferredLocalizations(), (QStringList{"de", "en"}));
}

// Takes Info.plist through three states: absent, cut off inside its dictionary, and well formed
// with a number as the identifier. Each state gets a new Bundle, so nothing read earlier can carry
// over. A mistyped value costs only itself: 12 gives no identifier, yet the build is still "1".
TEST_F(BundleTest, MissingMalformedOrMistypedInfoGivesNoValues) {
    EXPECT_TRUE(Bundle(folder_.path()).infoDictionary().isEmpty());
    writeFile(QStringLiteral("Info.plist"), "<plist><dict><key>CFBundleIdentifier</key>");
    EXPECT_TRUE(Bundle(folder_.path()).infoDictionary().isEmpty());
    writeInfo({{QStringLiteral("CFBundleIdentifier"), 12},
               {QStringLiteral("CFBundleVersion"), QStringLiteral("1")}});
    const Bundle bundle(folder_.path());
    EXPECT_FALSE(bundle.bundleIdentifier());
    EXPECT_FALSE(bundle.shortVersion());
    EXPECT_EQ(bundle.build(), QStringLiteral("1"));
}

TEST_F(BundleTest, FindsResourcesInTheFolderThenInPreferredLocalizations) {
    writeFile(QStringLiteral("Config.plist"), "<plist><dict/></plist>");
    writeFile(QStringLiteral("en.lproj/Localizable.strings"), "\"a\" = \"b\";");
    writeFile(QStringLiteral("de.lproj/Localizable.strings"), "\"a\" = \"c\";");
    const Bundle bundle = Bundle::main();
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Config"), QStringLiteral("plist")),
              folder_.filePath(QStringLiteral("Config.plist")));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Config.plist"), QString()),
              folder_.filePath(QStringLiteral("Config.plist")));
    EXPECT_EQ(bundle.urlForResource(QStringLiteral("Config"), QStringLiteral("plist")),
              QUrl::fromLocalFile(folder_.filePath(QStringLiteral("Config.plist"))));
    // Both languages have this file and "en" was written first, so the German path shows that the
    // order of the preferred list decides.
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("Localizable"), QStringLiteral("strings")),
              folder_.filePath(QStringLiteral("de.lproj/Localizable.strings")));
    EXPECT_FALSE(bundle.pathForResource(QStringLiteral("custom"), QStringLiteral("json")));
    // de.lproj does exist here, but as a folder; only files count as resources.
    EXPECT_FALSE(bundle.pathForResource(QStringLiteral("de"), QStringLiteral("lproj")));
}

TEST_F(BundleTest, MainFollowsChangesOfTheEnvironment) {
    writeInfo({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.app")}});
    // No reloadMain() in this test: main() itself has to notice that the variable has changed,
    // both here and after the switch to the second folder.
    EXPECT_EQ(Bundle::main().bundleIdentifier(), QStringLiteral("com.example.app"));

    QTemporaryDir share;
    ASSERT_TRUE(PropertyList::writeFile(QVariantMap{{QStringLiteral("CFBundleIdentifier"),
                                                     QStringLiteral("com.example.app.share")}},
                                        share.filePath(QStringLiteral("Info.plist"))));
    qputenv(Bundle::resourcesEnvironmentKey, share.path().toUtf8());
    EXPECT_EQ(Bundle::main().bundleIdentifier(), QStringLiteral("com.example.app.share"));

    qputenv(Bundle::localizationsEnvironmentKey, "");
    EXPECT_TRUE(Bundle::main().preferredLocalizations().isEmpty());
    qunsetenv(Bundle::localizationsEnvironmentKey);
    // With the variable unset, the list falls back to the system's own UI languages.
    EXPECT_EQ(Bundle::main().preferredLocalizations(), QLocale::system().uiLanguages());
}
