// The per-install identifier: created once, kept in the keychain, shared by the app and the
// share extension, and untouched by a sign-out.
#include "Lib/UniqueIdentifier.h"
#include "Lib/Credentials.h"
#include "Lib/Environment.h"
#include "Lib/Persister.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryContainer.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

class UniqueIdentifierTest : public testsupport::ContainerTest {};

TEST_F(UniqueIdentifierTest, CreatedOnceThenReadBack) {
    const QString first = UniqueIdentifier().value();
    EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"_qs)
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_EQ(UniqueIdentifier().value(), first);
}

TEST_F(UniqueIdentifierTest, SurvivesSignOut) {
    const QString first = UniqueIdentifier().value();
    Credentials credentials;
    credentials.setSessionId(u"session"_qs);
    credentials.reset();
    EXPECT_EQ(UniqueIdentifier().value(), first);
}

constexpr const char* identifierKey = "FERROLIN_TEST_EXPECTED_IDENTIFIER";

// The share extension reads what the app stored, through the same code: a second process
// (this executable again) must find the same identifier, session id and shared values.
TEST_F(UniqueIdentifierTest, SecondProcessSeesTheSameInstallAndSession) {
    const QString identifier = UniqueIdentifier().value();
    Credentials credentials;
    credentials.setSessionId(u"session-from-app"_qs);
    Persister::shared().persistObject(storage::ArchiveValue::array({u"program"_qs, qint64(17)}),
                                      u"currentProgram"_qs);
    Persister::shared().synchronize();

    QProcessEnvironment settings;
    settings.insert(QString::fromLatin1(identifierKey), identifier);
    testsupport::ChildProcess child(u"UniqueIdentifierChild.ReadsWhatTheParentStored"_qs,
                                    u"extension"_qs, settings);
    EXPECT_TRUE(child.finishedWell()) << child.output().toStdString();
}

TEST(UniqueIdentifierChild, ReadsWhatTheParentStored) {
    if (testsupport::ChildProcess::currentRole() != u"extension"_qs)
        GTEST_SKIP() << "runs only as the second process";
    const QString expected = qEnvironmentVariable(identifierKey);
    EXPECT_EQ(UniqueIdentifier::current().value(), expected);
    EXPECT_EQ(Credentials().sessionId(), u"session-from-app"_qs);
    EXPECT_EQ(Persister::shared().data(u"currentProgram"_qs),
              storage::ArchiveValue::array({u"program"_qs, qint64(17)}));
}

TEST(UniqueIdentifierService, OnlyATrailingShareIsRemoved) {
    const QString prefix = Environment::sharedInstance().environmentId() + u":"_qs;
    const std::pair<QString, QString> cases[] = {
        {u"com.example.app"_qs, u"com.example.app"_qs},
        {u"com.example.app.share"_qs, u"com.example.app"_qs},
        {u"com.example.shareit"_qs, u"com.example.shareit"_qs},
    };
    for (const auto& [identifier, base] : cases)
        EXPECT_EQ(UniqueIdentifier::identifierService(identifier), prefix + base);
}

} // namespace
} // namespace ferrolin
