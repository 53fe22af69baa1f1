// Only web links are taken from what was shared.
#include "ShareExtension/SharedLink.h"

#include <gtest/gtest.h>

using ferrolin::share::SharedLink;

// Runs two tables through SharedLink: webLink judges a URL that is already parsed, firstWebLink
// searches free text for one. The first table records only taken or refused; the second also fixes
// which link comes back, with a null pointer where there must be none.
TEST(SharedLink, OnlyAbsoluteHttpAndHttpsLinksWithAHostAreTaken) {
    const std::pair<const char*, bool> cases[] = {
        {"https://northwind.example/depot?a=1#b", true},
        {"HTTP://northwind.example", true},
        {"ftp://northwind.example/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"zr://northwind/feed/1", false},
        {"https:///nohost", false},
        {"depot", false},
        {"/depot", false},
    };
    for (const auto& [text, taken] : cases)
        EXPECT_EQ(SharedLink::webLink(QUrl(QString::fromLatin1(text))).has_value(), taken) << text;
}

TEST(SharedLink, TheFirstWebLinkOfATextIsTakenWithoutTheSentenceAroundIt) {
    // The comma after /a is cut while a query stays. An invalid candidate, such as bad%zz.example,
    // does not end the search, and https inside a longer word does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"Read https://northwind.example/a, then https://northwind.example/b.",
         "https://northwind.example/a"},
        {"(see https://northwind.example/a?x=1)", "https://northwind.example/a?x=1"},
        {"mailto:x@y and javascript:alert(1) before http://northwind.example",
         "http://northwind.example"},
        {"\"https://northwind.example/q\"", "https://northwind.example/q"},
        {"https://bad%zz.example then https://northwind.example/ok",
         "https://northwind.example/ok"},
        {"no link here", nullptr},
        {"ftp://northwind.example/x", nullptr},
        {"xhttps://northwind.example", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, link] : cases) {
        const std::optional<QUrl> found = SharedLink::firstWebLink(QString::fromUtf8(text));
        // value_or turns a missing link into an empty string, so the row fails with its text
        // printed.
        if (!link)
            EXPECT_FALSE(found) << text;
        else
            EXPECT_EQ(found.value_or(QUrl()).toString(), QString::fromLatin1(link)) << text;
    }
}
