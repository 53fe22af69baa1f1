// Prepared mails as the desktop's mail program receives them: recipients in order, and a
// subject and body whose characters never leak into other fields.
#include "Controllers/MailComposer.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Checks the mail hand-over without starting a mail program. The first test parses the built
// address back with QUrl and QUrlQuery, so it compares decoded fields and not one particular way
// of escaping them. The second passes compose() an opener of its own, whose true or false decides
// the result the completion receives.
TEST(MailComposerTest, TheMailtoAddressCarriesTheMailAsWritten) {
    struct Row {
        const char* name;
        Mail mail;
        QString recipients;
    };
    const std::vector<Row> rows{
        {"two recipients",
         {{u"a@example.org"_qs, u"b@example.org"_qs}, u"Hi"_qs, u"Body"_qs},
         u"a@example.org,b@example.org"_qs},
        {"empty fields", {{u"a@example.org"_qs}, u""_qs, u""_qs}, u"a@example.org"_qs},
        {"characters of the address itself",
         {{}, u"Q&A? #1 = yes"_qs, u"line 1\nline 2 & more&cc=x@evil.example"_qs},
         u""_qs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QUrl url = MailComposer::mailtoURL(row.mail);
        EXPECT_EQ(url.scheme(), u"mailto"_qs);
        EXPECT_EQ(url.path(QUrl::FullyDecoded), row.recipients);
        const QUrlQuery query(url);
        // Exactly two items prove the escaping: a bare "&cc=" from the body in the third row would
        // split off as another item. Empty fields keep their keys, so the second row also counts
        // two.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
        EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), row.mail.subject);
        EXPECT_EQ(query.queryItemValue(u"body"_qs, QUrl::FullyDecoded), row.mail.body);
    }
}

TEST(MailComposerTest, TheCompletionHearsWhetherTheMailProgramTookIt) {
    std::vector<MailComposer::Result> results;
    QUrl opened;
    MailComposer::compose(
        Mail{{u"a@example.org"_qs}, u"Hi"_qs, u"Body"_qs},
        [&](MailComposer::Result result) { results.push_back(result); },
        [&](const QUrl& url) {
            opened = url;
            return true;
        });
    MailComposer::compose(
        Mail{}, [&](MailComposer::Result result) { results.push_back(result); },
        [](const QUrl&) { return false; });
    // Both results are compared straight after the calls, so the completion has to run before
    // compose() returns. An opener answering true gives handedOver, false gives failed.
    EXPECT_EQ(results, (std::vector<MailComposer::Result>{MailComposer::Result::handedOver,
                                                          MailComposer::Result::failed}));
    EXPECT_EQ(opened.path(), u"a@example.org"_qs);
}

} // namespace
