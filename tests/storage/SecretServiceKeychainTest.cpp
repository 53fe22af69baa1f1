#include "platform/storage/SecretServiceKeychain.h"
#include "tests/support/TemporaryContainer.h"

#include <QUuid>

using storage::SecretServiceKeychain;

// Runs against a real keyring only when asked, so that no test run touches a member's own
// keyring by surprise: FERROLIN_TEST_SECRET_SERVICE=1, which scripts/with-keyring sets in a
// private session with a throwaway keyring (`bash scripts/with-keyring build/tests/storage_tests`;
// scripts/test runs every test that way). Once asked, a missing Secret Service is a failure.
TEST(SecretServiceKeychainTest, ItemsRoundTripThroughTheKeyring) {
    if (qEnvironmentVariable("FERROLIN_TEST_SECRET_SERVICE") != QLatin1String("1"))
        GTEST_SKIP() << "set FERROLIN_TEST_SECRET_SERVICE=1 to use the session's keyring";
    ASSERT_TRUE(SecretServiceKeychain::isAvailable()) << "no Secret Service on the session bus";
    testsupport::TemporaryContainer container;
    SecretServiceKeychain keychain(QStringLiteral("group.org.example.ferrolin"));
    const QString service =
        QStringLiteral("ferrolin-test:") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    ASSERT_TRUE(keychain.set(service, QStringLiteral("sessionId"), "first"));
    ASSERT_TRUE(keychain.set(service, QStringLiteral("sessionId"), "second"));
    ASSERT_TRUE(keychain.set(service, QStringLiteral("zrCookies"), QByteArray("\x00\xff", 2)));
    EXPECT_EQ(keychain.get(service, QStringLiteral("sessionId")), QByteArray("second"));
    EXPECT_EQ(keychain.get(service, QStringLiteral("zrCookies")), QByteArray("\x00\xff", 2));
    EXPECT_EQ(keychain.accounts(service),
              QStringList({QStringLiteral("sessionId"), QStringLiteral("zrCookies")}));

    EXPECT_TRUE(keychain.remove(service, QStringLiteral("sessionId")));
    EXPECT_FALSE(keychain.get(service, QStringLiteral("sessionId")));
    EXPECT_TRUE(keychain.removeAll(service));
    EXPECT_FALSE(keychain.get(service, QStringLiteral("zrCookies")));
    EXPECT_TRUE(keychain.accounts(service).isEmpty());
}
