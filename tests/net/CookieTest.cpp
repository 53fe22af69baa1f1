/*
 * Checks that cookies come back from their archive unchanged, that damaged archives are refused,
 * and that the storage picks the cookies fitting an address. Both tests build their cookies with
 * one helper and set only the fields that matter to them.
 */
#include "platform/net/HTTPCookie.h"
#include "platform/net/HTTPCookieStorage.h"

#include <gtest/gtest.h>

using namespace net;

namespace {

// The value follows from the name, "wide" giving "wide-value", so a cookie that was replaced can
// be told by its value. No expiry date is set.
HTTPCookie cookie(const QString& name, const QString& domain, const QString& path = "/") {
    HTTPCookie result;
    result.name = name;
    result.value = name + "-value";
    result.domain = domain;
    result.path = path;
    return result;
}

} // namespace

TEST(CookieTest, ArchiveKeepsEveryFieldAndRejectsDamage) {
    HTTPCookie persistent = cookie("sso", ".corvantis.test", "/adfs");
    persistent.expiresDate = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC);
    persistent.isSecure = true;
    persistent.isHTTPOnly = true;
    const QList<HTTPCookie> cookies = {persistent, cookie("session", "app.corvantis.test")};

    const QByteArray archive = HTTPCookie::archive(cookies);
    EXPECT_EQ(HTTPCookie::unarchive(archive), cookies);
    // An archive of no cookies is valid and gives an empty list, unlike the empty bytes below,
    // which give no list at all.
    EXPECT_EQ(HTTPCookie::unarchive(HTTPCookie::archive({})), QList<HTTPCookie>{});
    EXPECT_FALSE(HTTPCookie::unarchive(archive.left(archive.size() - 3)));
    EXPECT_FALSE(HTTPCookie::unarchive(archive + "x"));
    EXPECT_FALSE(HTTPCookie::unarchive(QByteArray("not an archive")));
    EXPECT_FALSE(HTTPCookie::unarchive(QByteArray()));
}

TEST(CookieTest, StorageMatchesDomainAndPathReplacesAndDeletes) {
    HTTPCookieStorage storage;
    storage.setCookie(cookie("wide", ".corvantis.test"));
    storage.setCookie(cookie("host", "app.corvantis.test", "/api"));
    HTTPCookie expired = cookie("old", ".corvantis.test");
    expired.expiresDate = QDateTime::currentDateTimeUtc().addDays(-1);
    storage.setCookie(expired);
    // Same name, domain and path as the first cookie, so it takes that one's place. With the
    // expired one left out, four calls leave two cookies.
    HTTPCookie replaced = cookie("wide", ".corvantis.test");
    replaced.value = "new";
    storage.setCookie(replaced);

    EXPECT_EQ(storage.cookies().size(), 2);
    const auto names = [](const QList<HTTPCookie>& list) {
        QStringList result;
        for (const HTTPCookie& c : list)
            result.append(c.name + "=" + c.value);
        // Sorted so that the test does not depend on the order in which the storage returns them.
        result.sort();
        return result;
    };
    EXPECT_EQ(names(storage.cookies(QUrl("https://app.corvantis.test/api/feed"))),
              (QStringList{"host=host-value", "wide=new"}));
    // The leading dot lets "wide" reach every host of the domain, while "host" belongs to the app
    // host and to paths under /api.
    EXPECT_EQ(names(storage.cookies(QUrl("https://web.corvantis.test/page"))),
              QStringList{"wide=new"});
    EXPECT_TRUE(storage.cookies(QUrl("https://elsewhere.test/")).isEmpty());

    storage.deleteCookie(replaced);
    EXPECT_EQ(storage.cookies().size(), 1);
    storage.deleteAllCookies();
    EXPECT_TRUE(storage.cookies().isEmpty());
}
