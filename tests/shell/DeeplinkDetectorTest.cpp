// The deep-link grammar: "zr" links and the service's web links into deep-link types, what is
// no deep link, the query values, and which links the member's status allows.
#include "tests/shell/SessionFixtures.h"
#include "tests/shell/ShellEnvironment.h"

#include "Lib/SessionCache.h"
#include "Routing/DeeplinkDetector.h"

using namespace ferrolin;
using namespace shelltest;
using Kind = DeeplinkType::Kind;

namespace {

// The one host that detect() accepts. It is compared as a whole name, so
// app.ferrolin.example.evil.example in the web table does not pass although it begins with this
// text.
const QStringList webHosts = {u"app.ferrolin.example"_qs};
// Base of most web links below. The path counts as well as the host: the same host with /zr5 is no
// deep link. A query has to be appended before the fragment, as in web + "?loc=1#bookmarks?loc=1".
const QString web = u"https://app.ferrolin.example/zr4"_qs;

// Runs the full detection, host check included. StrictMode makes QUrl reject malformed text, where
// the default tolerant mode would repair it and test a different link from the one written. An
// empty result means "no deep link", which is not the same as Kind::home.
std::optional<DeeplinkType> detect(const QString& text) {
    return DeeplinkDetector::detect(QUrl(text, QUrl::StrictMode), webHosts);
}

} // namespace

namespace ferrolin {
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// namespace ferrolin and not move into the anonymous one. Absent optionals print as "-", which
// keeps a missing channel or campaign token apart from an empty string.
void PrintTo(const DeeplinkType& type, std::ostream* out) {
    *out << type.kindName().toStdString() << " item=" << type.itemId
         << " content=" << type.isContent << " token=" << type.token.toStdString()
         << " channel=" << type.channelId.value_or(u"-"_qs).toStdString()
         << " profile=" << (type.profileId ? std::to_string(*type.profileId) : "-")
         << " loc=" << (type.locationIndex ? std::to_string(*type.locationIndex) : "-")
         << " filter=" << type.filterType.toStdString()
         << " search=" << type.searchType.toStdString()
         << " tok=" << type.campaignToken.value_or(u"-"_qs).toStdString();
}
} // namespace ferrolin

namespace {} // namespace

// Compares whole DeeplinkType values, so a wrong id, flag or campaign token fails a row just as a
// wrong kind does.
TEST(DeeplinkDetectorTest, CustomSchemeLinks) {
    const std::optional<QString> none;
    const std::pair<const char*, std::optional<DeeplinkType>> cases[] = {
        {"zr:", DeeplinkType::plain(Kind::home)},
        {"zr://other/5", DeeplinkType::plain(Kind::home)},
        {"zr://post/123?tok=abc", DeeplinkType::feedItem(123, false, u"abc"_qs)},
        {"zr://post/x/123", DeeplinkType::feedItem(123, false, none)},
        {"zr://post/123#contents/9", DeeplinkType::feedItem(123, false, none)},
        {"zr://post/-7", DeeplinkType::feedItem(-7, false, none)},
        {"zr://post", DeeplinkType::plain(Kind::home)},
        {"zr://post/abc", std::nullopt},
        {"zr://post/99999999999999999999", std::nullopt},
        {"zr://post/12a", std::nullopt},
        {"zr://comments/4", DeeplinkType::feedItemComments(4, none)},
        {"zr://comments/x1", std::nullopt},
        {"zr://explore", DeeplinkType::explore(none, none)},
        {"zr://explore/55?tok=t", DeeplinkType::explore(u"55"_qs, u"t"_qs)},
        {"zr://profile", DeeplinkType::profile(std::nullopt, none)},
        {"zr://profile/", DeeplinkType::profile(std::nullopt, none)},
        {"zr://profile/7", DeeplinkType::profile(7, none)},
        {"zr://profile/77", DeeplinkType::profile(77, none)},
        {"zr://profile/ab", std::nullopt},
        {"zr://submit", DeeplinkType::plain(Kind::submit)},
        {"zr://menu", DeeplinkType::plain(Kind::orgMenu)},
        {"zr://activities", DeeplinkType::plain(Kind::recentActivity)},
        {"zr://bookmarks?loc=1&tok=t", DeeplinkType::bookmarks(1, u"t"_qs)},
        {"zr://bookmarks?loc=x", DeeplinkType::bookmarks(std::nullopt, none)},
        {"zr://feedfilter", DeeplinkType::feedFilter(QString(), none)},
        {"zr://feedfilter/news", DeeplinkType::feedFilter(u"news"_qs, none)},
        {"zr://notifications", DeeplinkType::plain(Kind::notifications)},
        {"zr://search", DeeplinkType::search(u"default"_qs, none)},
        {"zr://search?category=people", DeeplinkType::search(u"people"_qs, none)},
        {"zr://assistant", DeeplinkType::plain(Kind::assistant)},
    };
    // The rows share one EXPECT_EQ, so the streamed text is what tells which link failed.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(detect(QString::fromLatin1(text)), expected) << text;
}

TEST(DeeplinkDetectorTest, WebLinksOfTheServiceOnly) {
    const std::optional<QString> none;
    const QString reset = u"https://app.ferrolin.example/password_resets"_qs;
    // The route comes from the fragment unless the path holds email_confirmations or
    // password_resets. The former wins when both occur. A reset token is split off before
    // decoding, so abc%2Fdef stays one part and becomes "abc/def"; without a token the fragment
    // decides again, hence feed item 5. A leading slash, as in "#/feed/123", leaves the first part
    // empty and leads home, and so does "#bookmarks?loc=1", because the query text becomes part of
    // the name.
    const std::pair<QString, std::optional<DeeplinkType>> cases[] = {
        {web, DeeplinkType::plain(Kind::home)},
        {web + u"?tok=c1"_qs, DeeplinkType::plain(Kind::home, u"c1"_qs)},
        {u"https://app.ferrolin.example/zr5"_qs, std::nullopt},
        {u"https://app.ferrolin.example/a/email_confirmations/x?tok=1"_qs,
         DeeplinkType::plain(Kind::verifyEmail)},
        {u"https://app.ferrolin.example/email_confirmations/password_resets/t"_qs,
         DeeplinkType::plain(Kind::verifyEmail)},
        {reset + u"/abc%2Fdef?tok=1#feed/5"_qs, DeeplinkType::setPassword(u"abc/def"_qs)},
        {reset, DeeplinkType::plain(Kind::home)},
        {reset + u"#feed/5"_qs, DeeplinkType::feedItem(5, false, none)},
        {web + u"#feed/123/anything"_qs, DeeplinkType::feedItem(123, false, none)},
        {web + u"#/feed/123"_qs, DeeplinkType::plain(Kind::home)},
        {web + u"#feed/x"_qs, std::nullopt},
        {web + u"#contents/42"_qs, DeeplinkType::feedItem(42, true, none)},
        {web + u"#contents/42/comments"_qs, DeeplinkType::feedItemComments(42, none)},
        {web + u"#contents/12/likes"_qs, DeeplinkType::plain(Kind::home)},
        {web + u"#explore"_qs, DeeplinkType::explore(none, none)},
        {web + u"#explore/3"_qs, DeeplinkType::explore(u"3"_qs, none)},
        {web + u"#profile"_qs, DeeplinkType::profile(std::nullopt, none)},
        {web + u"#profile/8"_qs, DeeplinkType::profile(8, none)},
        {web + u"#profile/me"_qs, std::nullopt},
        {web + u"#submit"_qs, DeeplinkType::plain(Kind::submit)},
        {web + u"#orgmenu"_qs, DeeplinkType::plain(Kind::orgMenu)},
        {web + u"#activities"_qs, DeeplinkType::plain(Kind::recentActivity)},
        {web + u"#bookmarks"_qs, DeeplinkType::bookmarks(std::nullopt, none)},
        {web + u"?loc=1#bookmarks?loc=1"_qs, DeeplinkType::plain(Kind::home)},
        {web + u"#feedfilter/news"_qs, DeeplinkType::feedFilter(u"news"_qs, none)},
        {web + u"#feedfilter"_qs, DeeplinkType::plain(Kind::home)},
        {web + u"#notifications"_qs, DeeplinkType::plain(Kind::notifications)},
        {web + u"#search"_qs, DeeplinkType::search(u"default"_qs, none)},
        {web + u"#assistant"_qs, DeeplinkType::plain(Kind::assistant)},
        {web + u"#assistant/x/people"_qs, DeeplinkType::search(u"people"_qs, none)},
        // Not the service's: another host, plain http, a look-alike host, a user part.
        {u"https://evil.example/password_resets/abc"_qs, std::nullopt},
        {u"http://app.ferrolin.example/password_resets/abc"_qs, std::nullopt},
        {u"https://app.ferrolin.example.evil.example/zr4"_qs, std::nullopt},
        {u"https://x@app.ferrolin.example/zr4"_qs, std::nullopt},
        {u"ftp://app.ferrolin.example/zr4"_qs, std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(detect(text), expected) << text.toStdString();
    // The grammar itself looks at neither scheme nor host, for screens that know the source.
    EXPECT_EQ(DeeplinkDetector::parseUniversalLink(QUrl(u"http://other.example/zr4#submit"_qs)),
              DeeplinkType::plain(Kind::submit));
    EXPECT_EQ(DeeplinkDetector::parseCustomSchemeLink(QUrl(u"https://app.ferrolin.example/zr4"_qs)),
              std::nullopt);
}

TEST(DeeplinkDetectorTest, QueryValuesByExactDecodedName) {
    // Names match whole and after percent-decoding: stok and token are passed over, t%6Fk counts
    // as tok. The first of two equal names wins. An empty value, a missing "=" and a second "=" in
    // the pair (tok=a=b) each read as no value. Values are decoded as UTF-8, so the three bytes
    // %E2%82%AC become one character.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"zr://x?a=1&stok=9&tok=5", u"5"_qs}, {"zr://x?token=9&tok=5", u"5"_qs},
        {"zr://x?tok=&x=1", std::nullopt},    {"zr://x?tok=a=b", std::nullopt},
        {"zr://x?tok=a%20b", u"a b"_qs},      {"zr://x?t%6Fk=v", u"v"_qs},
        {"zr://x?tok=%E2%82%AC", u"€"_qs},    {"zr://x?tok", std::nullopt},
        {"zr://x?tok=1&tok=2", u"1"_qs},      {"zr://x", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DeeplinkDetector::queryValue(QUrl(QString::fromLatin1(text)), u"tok"_qs),
                  expected)
            << text;
    // "program=7" hidden in another parameter's value never reads as the program.
    EXPECT_EQ(DeeplinkDetector::queryValue(QUrl(u"zr://x?next=program%3D7"_qs), u"program"_qs),
              std::nullopt);
}

class DeeplinkAvailabilityTest : public ShellTest {};

// The steps build on each other through the shared SessionCache: first no membership, then a guest
// with profile 7, then an active member with that same profile. Moving a block changes what its
// checks mean.
TEST_F(DeeplinkAvailabilityTest, StatusDecidesWhatOpens) {
    SessionCache& session = SessionCache::sharedInstance();
    const std::optional<QString> none;
    const auto available = [](const DeeplinkType& type) { return type.isAvailableForUserStatus(); };

    // No membership counts as not active.
    EXPECT_TRUE(available(DeeplinkType::explore(none, none)));
    // Explore itself opens for everybody tested here, but a link to one channel needs an active
    // member.
    EXPECT_FALSE(available(DeeplinkType::explore(u"3"_qs, none)));
    // Refused because the session has no profile yet. The same link opens below once profile 7 is
    // stored, still without active status.
    EXPECT_FALSE(available(DeeplinkType::profile(7, none)));

    session.setProgramMembership(membership(UserStatus::guest));
    session.setProfile(profile(7));
    EXPECT_TRUE(available(DeeplinkType::profile(7, none)));
    EXPECT_FALSE(available(DeeplinkType::profile(8, none)));
    // A profile link without an id opens for a guest, like the link that names the guest's own id.
    EXPECT_TRUE(available(DeeplinkType::profile(std::nullopt, none)));
    for (const Kind kind : {Kind::submit, Kind::recentActivity, Kind::notifications})
        EXPECT_FALSE(available(DeeplinkType::plain(kind)));
    EXPECT_FALSE(available(DeeplinkType::feedFilter(u"f"_qs, none)));
    EXPECT_FALSE(available(DeeplinkType::search(u"default"_qs, none)));
    for (const Kind kind : {Kind::home, Kind::orgMenu, Kind::assistant, Kind::verifyEmail})
        EXPECT_TRUE(available(DeeplinkType::plain(kind)));
    EXPECT_TRUE(available(DeeplinkType::feedItem(1, false, none)));

    // The stored profile is still 7, so profile 8 now opens because of the status and not because
    // the ids match.
    session.setProgramMembership(membership(UserStatus::active));
    EXPECT_TRUE(available(DeeplinkType::profile(8, none)));
    EXPECT_TRUE(available(DeeplinkType::plain(Kind::submit)));
    EXPECT_TRUE(available(DeeplinkType::explore(u"3"_qs, none)));
}
