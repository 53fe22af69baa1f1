// The member's settings and feedback, reached from the organisation menu of the started app:
// signing out with its confirmation back to the landing with the store emptied, the feedback
// mail and the data-export request handed to the desktop's mail program.
#include "tests/journeys/JourneyTest.h"

#include "Application/Settings/SettingsViewController.h"
#include "Application/SideMenuViewController.h"
#include "Lib/SessionCache.h"
#include "Models/ChannelObject.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Views/FloatingAlertView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QUrlQuery>

using namespace ferrolin;
using namespace journeys;

namespace {

class SettingsJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        ui::Application::shared().setURLOpener([this](const QUrl& url) {
            opened.append(url);
            return desktopTakesLinks;
        });
        startSignedIn();
    }
    void TearDown() override {
        ui::Application::shared().setURLOpener(nullptr);
        JourneyTest::TearDown();
    }
    /// The side menu, once its rows show.
    SideMenuViewController* openMenu() {
        tapMenuButton();
        return waitForTopScreen<SideMenuViewController>();
    }
    /// Settings from the side menu's row.
    SettingsViewController* openSettings() {
        SideMenuViewController* menu = openMenu();
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        testsupport::tap(*window(), *menu->settingsButton());
        SettingsViewController* settings = waitForTopScreen<SettingsViewController>();
        EXPECT_TRUE(settings && waitFor([&] {
                        return settings->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
                    }));
        return settings;
    }
    /// Taps the row titled `text` (scrolled into view first).
    void tapRow(SettingsViewController& settings, const QString& text) {
        for (int section = 0; section < int(settings.allCells().size()); ++section)
            for (int row = 0; row < int(settings.allCells()[section].size()); ++row) {
                if (settings.allCells()[section][row].text != text)
                    continue;
                const auto path = ui::IndexPath::forRow(row, section);
                settings.tableView()->scrollToRow(path, ui::TableView::ScrollPosition::None, false);
                window()->layoutIfNeeded();
                ui::TableViewCell* cell = settings.tableView()->cellForRow(path);
                ASSERT_TRUE(cell);
                testsupport::tapAt(*window(), cell->convertTo(cell->bounds().center(), nullptr));
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    static qsizetype eventCount(const char* name) {
        return testsupport::queuedAnalyticsEvents(QString::fromLatin1(name)).size();
    }

    /// The toast's text once one shows.
    QString toastText() {
        FloatingAlertView* toast = nullptr;
        EXPECT_TRUE(waitFor([&] {
            toast = ZRStatusAlertController::shared().floatingAlertView();
            return toast && toast->superview() && !toast->messageLabel()->text().isEmpty();
        }));
        return toast ? toast->messageLabel()->text() : QString();
    }

    /// With no program on the desktop, the invitation from the side menu handed over by its
    /// share sheet's `target`, which opens an address of `scheme`: the toast's text.
    QString inviteByDesktopWithout(const QString& target, const QString& scheme) {
        desktopTakesLinks = false;
        SideMenuViewController* menu = openMenu();
        EXPECT_TRUE(menu);
        if (!menu)
            return QString();
        window()->layoutIfNeeded();
        testsupport::tapAt(*window(), menu->inviteView()->convertTo(
                                          menu->inviteView()->bounds().center(), nullptr));
        answerAlert(target);
        EXPECT_TRUE(waitFor([&] { return opened.size() == 1; }));
        EXPECT_EQ(opened.value(0).scheme(), scheme);
        return toastText();
    }

    QList<QUrl> opened;
    /// Whether the desktop has a program for what the app hands it (a mail program, a browser).
    bool desktopTakesLinks = true;
};

TEST_F(SettingsJourneyTest, SigningOutFromSettingsAsksThenLandsWithTheStoreEmptied) {
    ASSERT_FALSE(storeIsEmpty()) << "the start stored the channels";
    SettingsViewController* settings = openSettings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), u"Settings"_qs);
    const qsizetype taps = eventCount("Settings:SignOut:tap");
    const qsizetype cancels = eventCount("Settings:SignOut:cancel");
    const qsizetype successes = eventCount("Settings:SignOut:success");

    tapRow(*settings, u"Sign Out"_qs);
    answerAlert(u"Cancel"_qs);
    ASSERT_TRUE(waitFor([&] { return router()->topMostVisibleViewController() == settings; }));
    EXPECT_TRUE(SessionCache::sharedInstance().program());
    EXPECT_TRUE(nextEvent(u"Settings:SignOut:cancel"_qs, cancels));

    tapRow(*settings, u"Sign Out"_qs);
    auto* confirmation = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message(), u"Are you sure?"_qs);
    answerAlert(u"Sign Out"_qs);
    ASSERT_TRUE(waitFor([&] { return shownController<LandingViewController>(root()) != nullptr; }));
    EXPECT_FALSE(tabBar());
    EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
    EXPECT_TRUE(storeIsEmpty());
    EXPECT_TRUE(nextEvent(u"Settings:SignOut:success"_qs, successes));
    EXPECT_EQ(eventCount("Settings:SignOut:tap"), taps + 2);
}

TEST_F(SettingsJourneyTest, FeedbackAndTheExportRequestGoToTheMailProgram) {
    SideMenuViewController* menu = openMenu();
    ASSERT_TRUE(menu);
    testsupport::tap(*window(), *menu->sendFeedbackButton());
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    const QUrl feedback = opened[0];
    EXPECT_EQ(feedback.scheme(), u"mailto"_qs);
    EXPECT_EQ(feedback.path(), u"feedback@ferrolin.example"_qs);
    const QUrlQuery query(feedback);
    EXPECT_EQ(query.queryItemValue(u"subject"_qs, QUrl::FullyDecoded), u"Mobile app feedback"_qs);
    const QStringList body = query.queryItemValue(u"body"_qs, QUrl::FullyDecoded).split(u'\n');
    ASSERT_GE(body.size(), 7);
    EXPECT_EQ(
        body.mid(0, 7),
        (QStringList{QString(), QString(), QString(), QString(), u"ferrolin Version 3.6.3 (1)"_qs,
                     u"com.corvantis.ferrolin"_qs, u"Northwind Voices (101, 5)"_qs}));
    // The menu went first; the member is back on home.
    ASSERT_TRUE(waitFor([&] {
        return !dynamic_cast<SideMenuViewController*>(router()->topMostVisibleViewController());
    }));

    SettingsViewController* settings = openSettings();
    ASSERT_TRUE(settings);
    tapRow(*settings, u"Export All My Personal Data"_qs);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1].path(), u"support@ferrolin.example,privacy@northwind.example"_qs);
    EXPECT_EQ(QUrlQuery(opened[1]).queryItemValue(u"subject"_qs, QUrl::FullyDecoded),
              u"Request to export my personal data for Northwind Voices"_qs);
    EXPECT_TRUE(QUrlQuery(opened[1])
                    .queryItemValue(u"body"_qs, QUrl::FullyDecoded)
                    .contains(u"\nProgram: Northwind Voices\nM: 12\nA: 5\n"_qs));
}

// A desktop without a mail program or a browser takes nothing the app hands it: the member is
// told so, rather than left with a tap that does nothing.
TEST_F(SettingsJourneyTest, WithoutAMailProgramTheFeedbackMailSaysItCouldNotBeHandedOver) {
    desktopTakesLinks = false;
    SideMenuViewController* menu = openMenu();
    ASSERT_TRUE(menu);
    testsupport::tap(*window(), *menu->sendFeedbackButton());
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(toastText(), u"No mail program could take this message."_qs);
}

TEST_F(SettingsJourneyTest, WithoutABrowserAnInvitationOpenedInTheBrowserSaysItCouldNotBe) {
    EXPECT_EQ(inviteByDesktopWithout(u"Open in Browser"_qs, u"http"_qs),
              u"The share could not be handed to the desktop."_qs);
}

// The invitation by mail, with no mail program: the member is told in the words of the feedback
// mail's, the same reason.
TEST_F(SettingsJourneyTest, WithoutAMailProgramAnInvitationByMailSaysSoAsTheOtherMailsDo) {
    EXPECT_EQ(inviteByDesktopWithout(u"Mail"_qs, u"mailto"_qs),
              u"No mail program could take this message."_qs);
}

} // namespace
