// The per-install identifier: created once, kept in the keychain, shared by the app and the
// share extension, and untouched by a sign-out.
#include "Lib/UniqueIdentifier.h"
#include "Lib/Credentials.h"
#include "Lib/Environment.h"
#include "Lib/Persister.h"

#include "platform/storage/Keychain.h"

#include "tests/support/TemporaryContainer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

// Checks the identifier through fresh objects over the same stored data: within one process, after
// a credentials reset, and in a child process run from this executable. The parent test and
// UniqueIdentifierChild work as a pair, joined by an environment variable that carries the
// expected identifier. The last test covers the service name derived from an application
// identifier.
class UniqueIdentifierTest : public testsupport::ContainerTest {
protected:
    // Set in the process environment, so the child process inherits the same backend.
    void SetUp() override { qputenv(storage::Keychain::backendEnvironmentKey, "file"); }
};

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

constexpr const char* secondProcessKey = "FERROLIN_TEST_SECOND_PROCESS";

// The share extension reads what the app stored, through the same code: a second process
// (this executable again) must find the same identifier, session id and shared values.
TEST_F(UniqueIdentifierTest, SecondProcessSeesTheSameInstallAndSession) {
    const QString identifier = UniqueIdentifier().value();
    Credentials credentials;
    credentials.setSessionId(u"session-from-app"_qs);
    Persister::shared().persistObject(storage::ArchiveValue::array({u"program"_qs, qint64(17)}),
                                      u"currentProgram"_qs);
    // Has to come before the child starts, which cannot see values held only in this process's
    // memory.
    Persister::shared().synchronize();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(secondProcessKey), identifier);
    child.setProcessEnvironment(environment);
    // Without the filter the child would run this test too and start a process of its own.
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=UniqueIdentifierChild.ReadsWhatTheParentStored"_qs});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(UniqueIdentifierChild, ReadsWhatTheParentStored) {
    const QString expected = qEnvironmentVariable(secondProcessKey);
    // In an ordinary run the variable is unset, and a skip does not count as a failure.
    if (expected.isEmpty())
        GTEST_SKIP() << "runs only as the second process";
    EXPECT_EQ(UniqueIdentifier::current().value(), expected);
    EXPECT_EQ(Credentials().sessionId(), u"session-from-app"_qs);
    EXPECT_EQ(Persister::shared().data(u"currentProgram"_qs),
              storage::ArchiveValue::array({u"program"_qs, qint64(17)}));
}

TEST(UniqueIdentifierService, OnlyATrailingShareIsRemoved) {
    const QString prefix = Environment::sharedInstance().environmentId() + u":"_qs;
    // The first two rows end in the same service name, which is how the app and its extension meet
    // at one entry. In com.example.shareit the letters .share are not a whole last part, so they
    // stay.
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
