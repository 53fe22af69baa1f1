// Inviting a colleague against the test service: the link fetched and shown in the share
// sheet with the invitation, and every outcome reported.
#include "tests/shell/ShellEnvironment.h"

#include "API/InviteAPI.h"
#include "Controllers/Invite/InviteToProgramAction.h"
#include "Controllers/Share/ShareActivityType.h"
#include "Lib/SessionCache.h"
#include "platform/ui/AlertController.h"
#include "tests/support/TestServiceValues.h"

#include <QUrlQuery>

using namespace ferrolin;
using namespace shelltest;

namespace {

class InviteTest : public ShellTest {
protected:
    /// Opens the sheet over a plain screen; what the chosen targets hand over is recorded.
    std::shared_ptr<ui::AlertController> openSheet() {
        screen = std::make_shared<ui::ViewController>();
        showWindow(screen);
        InviteToProgramAction(InviteAPI::shared(), [this](const ShareDelivery& delivery) {
            delivered.push_back(delivery);
            return true;
        }).invite(screen);
        EXPECT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
        auto* sheet = dynamic_cast<ui::AlertController*>(screen->presentedViewController());
        return sheet ? std::static_pointer_cast<ui::AlertController>(sheet->shared_from_this())
                     : nullptr;
    }
    /// Chooses the sheet's action `index`, as a tap does, and waits for the sheet to go.
    void choose(ui::AlertController& sheet, int index) {
        sheet.actions().at(size_t(index))->handler()();
        screen->dismiss(false);
        EXPECT_TRUE(waitFor([&] { return screen->presentedViewController() == nullptr; }));
    }
    /// The seeded invitation link, on the service that answered it.
    static QString inviteLink() {
        return QString::fromStdString(service().baseUrl() + "/join/northwind?invite=7f3a");
    }
    static QStringList events(const QString& name, int count) {
        EXPECT_TRUE(waitFor([&] { return queuedEvents(name).size() == count; }))
            << name.toStdString();
        return queuedEvents(name);
    }
    std::shared_ptr<ui::ViewController> screen;
    std::vector<ShareDelivery> delivered;
};

TEST_F(InviteTest, LinkIsSharedWithTheInvitation) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    std::shared_ptr<ui::AlertController> sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/invite_links").size(), 1u);
    // The mail carries the subject, the invitation and the link.
    choose(*sheet, 2);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_TRUE(delivered[0].openedURL);
    const QUrlQuery mail(delivered[0].openedURL->query(QUrl::FullyDecoded));
    EXPECT_EQ(mail.queryItemValue(u"subject"_qs, QUrl::FullyDecoded),
              u"Join me in Northwind Voices!"_qs);
    EXPECT_EQ(mail.queryItemValue(u"body"_qs, QUrl::FullyDecoded),
              u"Follow this link to join me in the Northwind Voices community, from Northwind."
              u"\n\n"_qs +
                  inviteLink());
    ASSERT_EQ(events(u"invite:success"_qs, 1).size(), 1);
    EXPECT_TRUE(queuedEvents(u"invite:success"_qs)[0].contains(
        u"\"destination\":\"com.apple.UIKit.activity.Mail\""_qs));

    // Copying the link carries no subject; closing the sheet is "cancelled", without a
    // destination.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    choose(*sheet, 0);
    EXPECT_EQ(delivered.back().copiedText, inviteLink());
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    choose(*sheet, int(sheet->actions().size()) - 1);
    ASSERT_EQ(events(u"invite:cancelled"_qs, 1).size(), 1);
    EXPECT_FALSE(queuedEvents(u"invite:cancelled"_qs)[0].contains(u"destination"_qs));
}

TEST_F(InviteTest, FailuresAreShownAndReported) {
    screen = std::make_shared<ui::ViewController>();
    showWindow(screen);
    // Without a program nothing is sent.
    InviteToProgramAction(InviteAPI::shared()).invite(screen);
    ASSERT_TRUE(waitFor([&] { return queuedEvents(u"invite:error"_qs).size() == 1; }));
    EXPECT_TRUE(
        queuedEvents(u"invite:error"_qs)[0].contains(u"Unexpected API Request Parameters"_qs));
    EXPECT_TRUE(service().requestsTo("POST", "/api/v2/invite_links").empty());
    // A link that is no address is a malformed answer.
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    service().route("POST", "/api/v2/invite_links", [](const auto&) {
        return testsupport::answer(200, R"({"invite_link":"not a link"})");
    });
    InviteToProgramAction(InviteAPI::shared()).invite(screen);
    ASSERT_TRUE(waitFor([&] { return queuedEvents(u"invite:error"_qs).size() == 2; }));
    EXPECT_TRUE(queuedEvents(u"invite:error"_qs)[1].contains(u"Unexpected API Response Type"_qs));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

} // namespace
