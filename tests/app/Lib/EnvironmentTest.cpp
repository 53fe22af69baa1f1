/*
 * Checks how an Environment is chosen and what it then reports. Each bundle is a folder with up to
 * two property lists: the "Environment" entry of Info.plist names a dictionary in Config.plist,
 * and that dictionary supplies the base URL and the analytics key. BundleFolder writes such
 * folders for the made-up cases, while the last test reads the resources folder of the build. A
 * name that leads to no dictionary gives an environment with an empty id and no configuration,
 * rather than a failure.
 */
#include "Lib/Environment.h"
#include "BuildPaths.h"
#include "platform/foundation/PropertyList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A bundle folder with the given Info and Config dictionaries (an invalid QVariant writes no
// file).
class BundleFolder {
public:
    // The checks are EXPECT and not ASSERT because a fatal assertion returns from its function,
    // which a constructor does not allow.
    BundleFolder(const QVariant& info, const QVariant& config) {
        if (info.isValid()) {
            EXPECT_TRUE(foundation::PropertyList::writeFile(info, dir_.filePath(u"Info.plist"_qs)));
        }
        if (config.isValid()) {
            EXPECT_TRUE(
                foundation::PropertyList::writeFile(config, dir_.filePath(u"Config.plist"_qs)));
        }
    }
    foundation::Bundle bundle() const { return foundation::Bundle(dir_.path()); }

private:
    // The folder is deleted with this object, so a BundleFolder must outlive the reads made
    // through its bundle.
    QTemporaryDir dir_;
};

// Each entry stands for one shape of configuration: a complete one, a URL ending in a slash, a URL
// of the wrong type, an entry that is not a dictionary, and one that names an overriding
// environment variable.
const QVariantMap localConfig = {
    {u"local"_qs, QVariantMap{{u"baseUrl"_qs, u"http://127.0.0.1:9000"_qs},
                              {u"analyticsWriteKey"_qs, u"wk"_qs},
                              {u"other"_qs, 5}}},
    {u"slash"_qs, QVariantMap{{u"baseUrl"_qs, u"https://x.example/"_qs}}},
    {u"nourl"_qs, QVariantMap{{u"baseUrl"_qs, 7}}},
    {u"notdict"_qs, u"text"_qs},
    {u"override"_qs, QVariantMap{{u"baseUrl"_qs, u"http://127.0.0.1:1"_qs},
                                 {u"baseUrlOverrideVariable"_qs, u"FERROLIN_ENV_TEST_URL"_qs}}},
};

QVariantMap infoNaming(const QString& environment) {
    return {{u"Environment"_qs, environment}, {u"MonitoringAgentToken"_qs, u"tok"_qs}};
}

} // namespace

TEST(EnvironmentTest, SelectsTheEnvironmentOfTheInfoPlist) {
    // v1 and writeKey hold no value where the environment must report none. The expected v2 URL is
    // derived from v1 in the loop.
    struct Case {
        QVariant info;
        QVariant config;
        QString environmentId;
        std::optional<QString> v1;
        std::optional<QString> writeKey;
    };
    const std::vector<Case> cases = {
        {infoNaming(u"local"_qs), localConfig, u"local"_qs, u"http://127.0.0.1:9000/api/v1"_qs,
         u"wk"_qs},
        {infoNaming(u"slash"_qs), localConfig, u"slash"_qs, u"https://x.example//api/v1"_qs,
         std::nullopt},
        {infoNaming(u"nourl"_qs), localConfig, u"nourl"_qs, std::nullopt, std::nullopt},
        {infoNaming(u"notdict"_qs), localConfig, QString(), std::nullopt, std::nullopt},
        {infoNaming(u"absent"_qs), localConfig, QString(), std::nullopt, std::nullopt},
        {QVariantMap{{u"Environment"_qs, 3}}, localConfig, QString(), std::nullopt, std::nullopt},
        {QVariant(), localConfig, QString(), std::nullopt, std::nullopt},
        {infoNaming(u"local"_qs), QVariant(), QString(), std::nullopt, std::nullopt},
        {infoNaming(u"local"_qs), QVariantList{1}, QString(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const BundleFolder folder(c.info, c.config);
        const Environment environment(folder.bundle());
        EXPECT_EQ(environment.environmentId(), c.environmentId);
        // Without a selected environment the prefix is empty but the colon stays, giving
        // ":sessionId".
        EXPECT_EQ(environment.environmentDefaultsKey(u"sessionId"_qs),
                  c.environmentId + u":sessionId"_qs);
        EXPECT_EQ(environment.baseUrl().has_value(), c.v1.has_value())
            << qPrintable(c.environmentId);
        if (c.v1) {
            EXPECT_EQ(environment.baseUrl()->toString(), *c.v1);
            QString v2 = *c.v1;
            EXPECT_EQ(environment.baseV2Url()->toString(), v2.replace(u"v1"_qs, u"v2"_qs));
        }
        EXPECT_EQ(environment.analyticsWriteKey(), c.writeKey);
        EXPECT_EQ(environment.config().isEmpty(), c.environmentId.isEmpty());
        // The token comes from the Info.plist even without a configuration.
        EXPECT_EQ(environment.performanceMonitoringToken().has_value(),
                  c.info.toMap().contains(u"MonitoringAgentToken"_qs));
    }
}

TEST(EnvironmentTest, AnEnvironmentVariableCanReplaceTheLocalBaseUrl) {
    const BundleFolder folder(infoNaming(u"override"_qs), localConfig);
    // A value inherited from the shell would hide the configured URL, so the variable is cleared
    // first.
    qunsetenv("FERROLIN_ENV_TEST_URL");
    EXPECT_EQ(Environment(folder.bundle()).baseUrl()->toString(), u"http://127.0.0.1:1/api/v1"_qs);
    qputenv("FERROLIN_ENV_TEST_URL", "http://127.0.0.1:4567");
    // A new Environment is built after the variable is set. The override replaces the base alone,
    // and "/api/v1" is still appended.
    EXPECT_EQ(Environment(folder.bundle()).baseUrl()->toString(),
              u"http://127.0.0.1:4567/api/v1"_qs);
    // The variable belongs to the whole process and would otherwise reach the tests that run
    // later.
    qunsetenv("FERROLIN_ENV_TEST_URL");
}

TEST(EnvironmentTest, TheShippedConfigurationSelectsTheLocalService) {
    const Environment environment{foundation::Bundle(QString::fromUtf8(buildpaths::resourcesDir))};
    EXPECT_EQ(environment.environmentId(), u"local"_qs);
    ASSERT_TRUE(environment.baseUrl().has_value());
    // Just the path is compared, so the shipped host and port can change without breaking this
    // test.
    EXPECT_EQ(environment.baseUrl()->path(), u"/api/v1"_qs);
}
