// The session id and single-sign-on cookies in the keychain, through KeychainPersister and
// Credentials, on the owner-only file keychain of a temporary container.
#include "Lib/Credentials.h"
#include "Lib/Environment.h"
#include "Lib/KeychainPersister.h"
#include "Lib/UniqueIdentifier.h"

#include "platform/foundation/Bundle.h"

#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

namespace ferrolin {
namespace {

// Tests in this fixture look at stored items both through Credentials and directly in the
// keychain, and sessionService() gives the service name that the direct lookups need.
class CredentialsTest : public testsupport::ContainerTest {
protected:
    // Environment::environmentDefaultsKey puts the environment id and a colon before the name it
    // gets, so the items of two environments stay apart even when the bundle is the same. The
    // bundle identifier is dereferenced unchecked, so the main bundle must have one.
    static QString sessionService() {
        const QString bundle = *foundation::Bundle::main().bundleIdentifier();
        return Environment::sharedInstance().environmentDefaultsKey(
            KeychainPersister::baseBundleIdentifier(bundle));
    }
};

// The value is derived from the name, "a" giving "v-a", so two cookies with different names also
// differ in value and a mix-up shows in the comparison.
net::HTTPCookie cookie(const QString& name) {
    net::HTTPCookie result;
    result.name = name;
    result.value = u"v-"_qs + name;
    result.domain = u"sso.example.com"_qs;
    return result;
}

TEST_F(CredentialsTest, SettingNothingKeepsTheItemUntilReset) {
    {
        Credentials credentials;
        EXPECT_FALSE(credentials.hasPersistedSession());
        credentials.setSessionId(u"s-1"_qs);
        // Setting nothing makes this object report no session, but the stored item stays: the
        // fresh object below still reads "s-1".
        credentials.setSessionId(std::nullopt);
        EXPECT_FALSE(credentials.hasPersistedSession());
    }
    Credentials reread;
    EXPECT_EQ(reread.sessionId(), u"s-1"_qs);
    // Unlike setting nothing, reset() also deletes the stored item, so both this object and a new
    // one then have no session id.
    reread.reset();
    EXPECT_FALSE(reread.sessionId().has_value());
    EXPECT_FALSE(Credentials().sessionId().has_value());
}

TEST_F(CredentialsTest, CookiesRoundTripAndEmptyListIsNotNothing) {
    {
        Credentials credentials;
        credentials.setSsoCookies(QList<net::HTTPCookie>{cookie(u"a"_qs), cookie(u"b"_qs)});
    }
    // A new object has no cookies in memory, so this list must have come from the keychain, in the
    // order it was stored.
    EXPECT_EQ(Credentials().ssoCookies(),
              (QList<net::HTTPCookie>{cookie(u"a"_qs), cookie(u"b"_qs)}));
    {
        Credentials credentials;
        credentials.setSsoCookies(QList<net::HTTPCookie>{});
    }
    // An empty list is a stored value of its own, distinct from never having stored cookies. The
    // presence check is fatal because the next line dereferences the optional.
    const auto cookies = Credentials().ssoCookies();
    ASSERT_TRUE(cookies.has_value());
    EXPECT_TRUE(cookies->isEmpty());
}

TEST_F(CredentialsTest, DamagedCookieBytesGiveNoCookiesAndStayStored) {
    // The bytes go in through the persister, past Credentials, which would have encoded a proper
    // list.
    KeychainPersister::sharedInstance().persistCookiesData("not an archive");
    EXPECT_FALSE(Credentials().ssoCookies().has_value());
    // Failing to decode must not delete the item, so the same bytes are still there after the
    // read.
    EXPECT_EQ(KeychainPersister::sharedInstance().getCookiesData(), QByteArray("not an archive"));
}

TEST_F(CredentialsTest, ItemsLiveUnderTheSessionAndCookiesServices) {
    Credentials credentials;
    credentials.setSessionId(u"s-2"_qs);
    credentials.setSsoCookies(QList<net::HTTPCookie>{cookie(u"c"_qs)});
    const auto keychain = KeychainPersister::keychain();
    // The session id is stored as its plain text bytes under the account "sessionId".
    EXPECT_EQ(keychain->get(sessionService(), u"sessionId"_qs), QByteArray("s-2"));
    // Cookies have a service of their own, the session service plus ".cookies". Their bytes are an
    // encoded form, so just their presence is checked.
    EXPECT_TRUE(keychain->get(sessionService() + u".cookies"_qs, u"zrCookies"_qs).has_value());
}

TEST_F(CredentialsTest, SessionIdFromKeychainWithNothingStored) {
    Credentials credentials;
    EXPECT_FALSE(credentials.sessionIdFromKeychain().has_value());
    EXPECT_FALSE(credentials.sessionId().has_value());
    // The item is written behind the object's back after it has already answered "nothing". An
    // earlier empty answer must therefore not stick: sessionIdFromKeychain() looks again, and
    // sessionId() agrees afterwards.
    KeychainPersister::sharedInstance().persistSession(u"s-3"_qs);
    EXPECT_EQ(credentials.sessionIdFromKeychain(), u"s-3"_qs);
    EXPECT_EQ(credentials.sessionId(), u"s-3"_qs);
}

// A sign-out deletes the member's items but not the installation's identifier, and items
// of other accounts in the session service go too.
TEST_F(CredentialsTest, ResetKeepsTheInstallIdentifier) {
    // Read before the reset, so that the last line can tell a kept identifier from a newly made
    // one.
    const QString identifier = UniqueIdentifier().value();
    const auto keychain = KeychainPersister::keychain();
    // Credentials never writes this account, so its removal shows that reset() clears the whole
    // service and not just the session id.
    keychain->set(sessionService(), u"leftover"_qs, "x");
    Credentials credentials;
    credentials.setSessionId(u"s-4"_qs);
    credentials.setSsoCookies(QList<net::HTTPCookie>{cookie(u"d"_qs)});
    credentials.reset();
    EXPECT_FALSE(keychain->get(sessionService(), u"sessionId"_qs).has_value());
    EXPECT_FALSE(keychain->get(sessionService(), u"leftover"_qs).has_value());
    EXPECT_FALSE(keychain->get(sessionService() + u".cookies"_qs, u"zrCookies"_qs).has_value());
    EXPECT_EQ(UniqueIdentifier().value(), identifier);
}

TEST(KeychainPersisterNaming, BaseBundleIdentifierCutsAtTheFirstShare) {
    // The cut is a plain text match on ".share", not on a whole component, which is why
    // "com.example.shareit" also loses its last part and becomes "com.example".
    const std::pair<QString, QString> cases[] = {
        {u"com.example.app"_qs, u"com.example.app"_qs},
        {u"com.example.app.share"_qs, u"com.example.app"_qs},
        {u"com.example.shareit"_qs, u"com.example"_qs},
    };
    for (const auto& [identifier, base] : cases)
        EXPECT_EQ(KeychainPersister::baseBundleIdentifier(identifier), base)
            << identifier.toStdString();
}

} // namespace
} // namespace ferrolin
