// The mail link that hands an e-mail to the desktop's mail handler.
#include "Application/ZRMailAction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

using namespace ferrolin;

TEST(ZRMailActionTest, EachPartStaysTextInTheMailLink) {
    // Separators inside a part must be escaped, or they would split the link: the & and = in the
    // last recipient become %26 and %3D, so no cc field appears. The comma between two recipients
    // is written %2C, a space %20, and ü its two UTF-8 bytes, %C3%BC. Empty subject and body still
    // leave their keys in the link.
    const std::tuple<QStringList, QString, QString, QString> cases[] = {
        {{u"help@corvantis.example"_qs},
         u"Hello"_qs,
         u"Body"_qs,
         u"mailto:help@corvantis.example?subject=Hello&body=Body"_qs},
        {{u"a@x.example"_qs, u"b@x.example"_qs},
         u"Hi"_qs,
         u"B"_qs,
         u"mailto:a@x.example%2Cb@x.example?subject=Hi&body=B"_qs},
        {{u"a@x.example"_qs},
         u"Q&A = 1+1? #1"_qs,
         u"Grüße & más\nline"_qs,
         u"mailto:a@x.example?subject=Q%26A%20%3D%201%2B1%3F%20%231"
         "&body=Gr%C3%BC%C3%9Fe%20%26%20m%C3%A1s%0Aline"_qs},
        {{u"x&cc=evil@x.example"_qs},
         QString(),
         QString(),
         u"mailto:x%26cc%3Devil@x.example?subject=&body="_qs},
    };
    for (const auto& [recipients, subject, body, expected] : cases) {
        const std::optional<QUrl> url = ZRMailAction::mailtoURL(recipients, subject, body);
        ASSERT_TRUE(url);
        // The default toString may decode some escapes, which would hide the difference under
        // test.
        EXPECT_EQ(url->toString(QUrl::FullyEncoded), expected);
    }
}

TEST(ZRMailActionTest, SendHandsTheLinkToTheDesktop) {
    QList<QUrl> opened;
    ui::Application::shared().setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    ZRMailAction::send({u"a@x.example"_qs}, u"S"_qs, u"B"_qs);
    // The opener is shared and refers to the local list, so it is removed before the ASSERT, which
    // can return early.
    ui::Application::shared().setURLOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), u"mailto:a@x.example?subject=S&body=B"_qs);
}
