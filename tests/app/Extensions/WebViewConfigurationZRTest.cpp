// The in-app web view's configuration: a store of its own holding the session's sign-on
// cookies, or the default store when the session holds none.
#include "Extensions/WebViewConfigurationZR.h"
#include "Lib/SessionCache.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// The session cache is one shared instance, so it is emptied after each test to keep its cookies
// from reaching the next one.
class WebViewConfigurationZRTest : public testsupport::ContainerTest {
protected:
    void TearDown() override { SessionCache::sharedInstance().resetCache(); }
};

// Value and name both vary with the argument, so a lost, repeated or swapped cookie shows up when
// the lists are compared.
net::HTTPCookie sessionCookie(const QString& name) {
    net::HTTPCookie result;
    result.name = name;
    result.value = u"v-"_qs + name;
    result.domain = u"sso.example.com"_qs;
    return result;
}

} // namespace

TEST_F(WebViewConfigurationZRTest, HoldsTheSessionCookiesInAStoreOfItsOwn) {
    struct Case {
        const char* name;
        std::optional<QList<net::HTTPCookie>> cookies;
    };
    // No list and an empty list are different cases: only the first falls back to the default
    // store, while an empty list still gets a store of its own, just without cookies.
    const Case cases[] = {
        {"no cookie list", std::nullopt},
        {"an empty list", QList<net::HTTPCookie>{}},
        {"three cookies", QList<net::HTTPCookie>{sessionCookie(u"a"_qs), sessionCookie(u"b"_qs),
                                                 sessionCookie(u"c"_qs)}},
    };
    for (const Case& c : cases) {
        // Clears what the previous round stored; the round without a list sets nothing itself.
        SessionCache::sharedInstance().resetCache();
        if (c.cookies)
            SessionCache::sharedInstance().setSsoCookies(c.cookies);
        int calls = 0;
        // Keeps a copy, since the configuration is handed to the callback by reference and is
        // examined after it has returned.
        net::WebViewConfiguration received;
        bool onMainThread = false;
        WebViewConfigurationZR::withSessionCookies(
            SessionCache::sharedInstance().ssoCookies(),
            [&](const net::WebViewConfiguration& configuration) {
                ++calls;
                received = configuration;
                onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            });
        // Without a list the completion runs at once; with one, later on the main queue.
        EXPECT_EQ(calls, c.cookies ? 0 : 1) << c.name;
        EXPECT_TRUE(waitFor([&] { return calls > 0; })) << c.name;
        // Lets any further queued completion run before the count is checked, so that a second
        // call would be noticed.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_TRUE(onMainThread) << c.name;
        if (!c.cookies) {
            // An unset store stands for the default one. The remaining checks read the store, so
            // this case has to leave the round here.
            EXPECT_FALSE(received.websiteDataStore.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(received.websiteDataStore.has_value()) << c.name;
        // The store must not be persistent, so the session's cookies aren't kept beyond it.
        EXPECT_FALSE(received.websiteDataStore->isPersistent) << c.name;
        EXPECT_EQ(received.websiteDataStore->httpCookies, *c.cookies) << c.name;
    }
}
