// The settings screen: its rows for each kind of member, program and device, the policies it
// fetches once and shows in a web page, its events, and the two data-privacy request mails as
// the desktop's mail program receives them (the erase request only after a confirmation).
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientV1.h"
#include "Application/Settings/DataPrivacyRequestMail.h"
#include "Application/Settings/SettingsSwitchCell.h"
#include "Application/Settings/SettingsViewController.h"
#include "Controllers/WebPages/ModalWebViewController.h"
#include "Controllers/WebPages/WebViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Login/ZRPoliciesFetcher.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QUrlQuery>

using namespace ferrolin;
using namespace shelltest;

namespace {

ProgramMembership membership(std::optional<UserStatus> status) {
    ProgramMembership made;
    made.id = 12;
    made.advocateID = 5;
    made.programID = 101;
    made.status = status.value_or(UserStatus::active);
    made.alternateId = u"NW-0005"_qs;
    return made;
}

ProfileModel dana(std::optional<QString> lastName = u"Moreno"_qs,
                  std::optional<QString> email = u"demo.member@northwind.example"_qs) {
    return ProfileModel(5, std::move(email), u"Dana"_qs, std::move(lastName), std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, AvatarModel(std::nullopt, ui::Color(1, 2, 3)), false,
                        u"dana"_qs);
}

class SettingsScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppDelegate::setupAnalytics();
        ui::Application::shared().setURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override {
        ui::Application::shared().setURLOpener(nullptr);
        ShellTest::TearDown();
    }

    SettingsViewController::Device device(bool sensor, std::optional<BiometricType> type) {
        return {[sensor] { return sensor; }, [type] { return type; }, [] { return true; },
                [this] { ++pushRegistrations; }, [this] { ++logouts; }};
    }
    /// The settings screen shown in the window, as the router presents it.
    std::shared_ptr<SettingsViewController>
    showSettings(bool sensor = true, std::optional<BiometricType> type = BiometricType::touch) {
        auto settings = std::make_shared<SettingsViewController>(
            std::make_shared<ZRPoliciesFetcher>(APIClientV1::shared()), nullptr,
            device(sensor, type));
        settings->setApplicationRouter(router);
        showWindow(std::make_shared<ui::NavigationController>(settings));
        EXPECT_TRUE(waitFor([&] { return settings->tableView() != nullptr; }));
        return settings;
    }
    static std::vector<std::vector<QString>> rows(SettingsViewController& settings) {
        std::vector<std::vector<QString>> texts;
        for (const auto& section : settings.allCells()) {
            texts.emplace_back();
            for (const SettingsCellModel& row : section)
                texts.back().push_back(row.text);
        }
        return texts;
    }
    void select(SettingsViewController& settings, const QString& text) {
        for (int section = 0; section < int(settings.allCells().size()); ++section)
            for (int row = 0; row < int(settings.allCells()[section].size()); ++row)
                if (settings.allCells()[section][row].text == text) {
                    const auto path = ui::IndexPath::forRow(row, section);
                    settings.tableView()->scrollToRow(path, ui::TableView::ScrollPosition::None,
                                                      false);
                    settings.didSelectRowAt(settings.tableView(), path);
                    return;
                }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    /// What the screen presents (the platform presents from its navigation controller).
    static ui::ViewController* presented(SettingsViewController& settings) {
        if (ui::ViewController* over = settings.presentedViewController())
            return over;
        ui::ViewController* stack = settings.navigationController();
        return stack ? stack->presentedViewController() : nullptr;
    }
    static ui::AlertController* alertOver(SettingsViewController& settings) {
        return dynamic_cast<ui::AlertController*>(presented(settings));
    }
    /// Taps the button `title` of the alert over `settings`, and waits until it is gone.
    void answer(SettingsViewController& settings, const QString& title) {
        ui::AlertController* alert = alertOver(settings);
        ASSERT_TRUE(alert);
        std::shared_ptr<ui::AlertAction> chosen;
        for (const auto& action : alert->actions())
            if (action->title() == title)
                chosen = action;
        ASSERT_TRUE(chosen) << title.toStdString();
        testsupport::settle();
        testsupport::tap(*delegate->window(), *alert->buttonFor(chosen.get()));
        ASSERT_TRUE(waitFor([&] { return !presented(settings); }));
    }

    QList<QUrl> opened;
    int pushRegistrations = 0;
    int logouts = 0;
};

TEST_F(SettingsScreenTest, TheRowsFollowTheMemberTheProgramAndTheDevice) {
    struct Case {
        const char* name;
        bool program = true;
        std::optional<std::optional<UserStatus>> status; ///< none: no membership
        bool sensor = true;
        std::optional<BiometricType> type = BiometricType::touch;
        std::vector<QString> section0;
        bool privacyRows = true;
    };
    const QString push = u"Push Notifications"_qs, touch = u"Use Touch ID"_qs,
                  prefs = u"Email Preferences"_qs;
    const Case cases[] = {
        {"active member",
         true,
         std::optional(std::optional(UserStatus::active)),
         true,
         BiometricType::touch,
         {touch, push, prefs},
         true},
        {"guest",
         true,
         std::optional(std::optional(UserStatus::guest)),
         true,
         BiometricType::touch,
         {push},
         false},
        {"registering",
         true,
         std::optional(std::optional(UserStatus::registering)),
         true,
         BiometricType::touch,
         {touch, push},
         true},
        {"no membership", true, std::nullopt, true, BiometricType::touch, {touch, push}, true},
        {"no sensor",
         true,
         std::optional(std::optional(UserStatus::active)),
         false,
         BiometricType::touch,
         {push, prefs},
         true},
        {"unnamed biometry",
         true,
         std::optional(std::optional(UserStatus::active)),
         true,
         std::nullopt,
         {u"Use Biometrics"_qs, push, prefs},
         true},
        {"no program",
         false,
         std::optional(std::optional(UserStatus::active)),
         true,
         BiometricType::touch,
         {push},
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SessionCache& session = SessionCache::sharedInstance();
        session.setProgram(test.program ? std::optional(seededProgram(101)) : std::nullopt);
        session.setProgramMembership(test.status ? std::optional(membership(*test.status))
                                                 : std::nullopt);
        auto settings = std::make_shared<SettingsViewController>(nullptr, nullptr,
                                                                 device(test.sensor, test.type));
        settings->view();
        std::vector<QString> last{u"Sign Out"_qs};
        if (test.privacyRows)
            last = {u"Export All My Personal Data"_qs, u"Erase All My Personal Data"_qs,
                    u"Sign Out"_qs};
        EXPECT_EQ(rows(*settings),
                  (std::vector<std::vector<QString>>{
                      test.section0,
                      {u"About ferrolin"_qs, u"Privacy Policy"_qs, u"Terms Of Service"_qs},
                      last}));
    }
}

TEST_F(SettingsScreenTest, PoliciesAreFetchedOnceAndShownInAWebPage) {
    signInToSeededProgram(101);
    auto settings = showSettings();
    const qsizetype privacyTaps = queuedEvents(u"Settings:PrivacyPolicy:tap"_qs).size();
    select(*settings, u"Privacy Policy"_qs);
    ModalWebViewController* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = dynamic_cast<ModalWebViewController*>(presented(*settings));
        return page != nullptr;
    }));
    EXPECT_EQ(page->page()->url(),
              QUrl(QString::fromStdString(service().baseUrl()) + u"/northwind/privacy"_qs));
    page->doneTapped();
    ASSERT_TRUE(waitFor([&] { return !presented(*settings); }));
    // The terms are HTML text: rendered, with no second request.
    select(*settings, u"Terms Of Service"_qs);
    ASSERT_TRUE(waitFor([&] {
        page = dynamic_cast<ModalWebViewController*>(presented(*settings));
        return page != nullptr;
    }));
    EXPECT_FALSE(page->page()->url());
    EXPECT_EQ(service().requestsTo("GET", "/api/v1/programs/101/policies").size(), 1u);
    ASSERT_TRUE(waitFor([&] {
        return queuedEvents(u"Settings:PrivacyPolicy:tap"_qs).size() == privacyTaps + 1 &&
               queuedEvents(u"Settings:TOS:tap"_qs).size() > 0;
    }));
}

TEST_F(SettingsScreenTest, SignOutAsksFirstAndEveryTapIsReported) {
    signInToSeededProgram(101);
    SessionCache::sharedInstance().setProgramMembership(membership(UserStatus::active));
    auto settings = showSettings();
    const auto count = [](const char* name) {
        return queuedEvents(QString::fromLatin1(name)).size();
    };
    const qsizetype taps = count("Settings:SignOut:tap"),
                    cancels = count("Settings:SignOut:cancel"),
                    successes = count("Settings:SignOut:success"),
                    abouts = count("Settings:About:tap"), ons = count("Settings:BiometricOn:tap");

    select(*settings, u"Sign Out"_qs);
    ui::AlertController* alert = alertOver(*settings);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), u"Are you sure?"_qs);
    answer(*settings, u"Cancel"_qs);
    EXPECT_EQ(logouts, 0);
    select(*settings, u"Sign Out"_qs);
    answer(*settings, u"Sign Out"_qs);
    EXPECT_EQ(logouts, 1);

    select(*settings, u"About ferrolin"_qs);
    ASSERT_TRUE(alertOver(*settings));
    EXPECT_EQ(alertOver(*settings)->title(), u"About ferrolin"_qs);
    EXPECT_EQ(alertOver(*settings)->message(), u"Version 3.6.3 (1)"_qs);
    answer(*settings, u"OK"_qs);

    // The switch asks the router for the enrolment, and the flow's end puts it back in line
    // with the session (not set up here: off again).
    auto* biometric = qobject_cast<SettingsSwitchCell*>(
        settings->tableView()->cellForRow(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(biometric);
    router->destinations.clear();
    biometric->settingsSwitch()->setOn(true);
    biometric->switchValueChanged();
    ASSERT_EQ(router->destinations.size(), 1u);
    EXPECT_EQ(router->destinations[0], qint64(ApplicationRouterDestination::enableBiometrics));
    const auto context = ApplicationRouter::typedContext(router->contexts[0]).first;
    EXPECT_EQ(context.get(ApplicationRouterContextKey::triggeredFromSettings), true);
    (*context.get(ApplicationRouterContextKey::completion))(false);
    EXPECT_FALSE(biometric->settingsSwitch()->isOn());

    EXPECT_TRUE(waitFor([&] {
        return count("Settings:SignOut:tap") == taps + 2 &&
               count("Settings:SignOut:cancel") == cancels + 1 &&
               count("Settings:SignOut:success") == successes + 1 &&
               count("Settings:About:tap") == abouts + 1 &&
               count("Settings:BiometricOn:tap") == ons + 1;
    }));
    EXPECT_TRUE(queuedEvents(u"Settings:BiometricOn:tap"_qs).last().contains(u"\"touch\""_qs));
    EXPECT_TRUE(
        queuedEvents(u"Settings:SignOut:success"_qs).last().contains(u"organization_menu"_qs));
}

/// The body of a request as the mails lay it out, for Dana in Northwind Voices.
QString requestBody(bool erase) {
    const QString introduction =
        erase ? u"Please erase my personal data related to Northwind Voices. I understand this "
                "request will inactivate my account in all communities tied to this account.\n\n"
                "**** Do not edit content below ****\n\nA user just submitted a request related "
                "to data privacy - Erase All My Personal Data. As your company is the Data "
                "Controller per GDPR standards, you are receiving this request for resolution."
                "\n\nPlease refer to the member's identifying data below:\n"_qs
              : u"Please export my personal data related to Northwind Voices. I understand the "
                "exported data will be returned to this email address.\n\n**** Do not edit "
                "content below ****\n\n A user just submitted a request related to data privacy "
                "- Export All My Personal Data. As your company is the Data Controller per GDPR "
                "standards, you are receiving this request for resolution.\n\nPlease refer to "
                "the member's identifying data below:\n"_qs;
    return introduction +
           u"\nUser: Dana Moreno\nEmail: demo.member@northwind.example\nAltername Identifier: "
           "NW-0005\nProgram: Northwind Voices\nM: 12\nA: 5\n\nFor reference, here is a link to "
           "the Corvantis Knowledge Base article on how to Export or Erase a user: "
           "https://help.ferrolin.example/articles/export-or-erase-a-member"_qs;
}

QString mailto(const QString& subject, const QString& body) {
    return u"mailto:support@ferrolin.example%2Cprivacy@northwind.example?subject="_qs +
           QString::fromLatin1(subject.toUtf8().toPercentEncoding()) + u"&body="_qs +
           QString::fromLatin1(body.toUtf8().toPercentEncoding());
}

TEST_F(SettingsScreenTest, TheDataRequestsGoToSupportAndTheProgramsContactsEraseAfterAsking) {
    signInToSeededProgram(101);
    SessionCache& session = SessionCache::sharedInstance();
    session.setProgramMembership(membership(UserStatus::active));
    session.setProfile(dana());
    auto settings = showSettings();

    select(*settings, u"Export All My Personal Data"_qs);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(
        opened[0].toString(QUrl::FullyEncoded),
        mailto(u"Request to export my personal data for Northwind Voices"_qs, requestBody(false)));

    select(*settings, u"Erase All My Personal Data"_qs);
    EXPECT_EQ(opened.size(), 1) << "nothing before the confirmation";
    ui::AlertController* confirm = alertOver(*settings);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->title(), u"Are you sure?"_qs);
    EXPECT_TRUE(confirm->message().startsWith(u"If you continue, an email will be sent"_qs));
    answer(*settings, u"Cancel"_qs);
    EXPECT_EQ(opened.size(), 1);
    select(*settings, u"Erase All My Personal Data"_qs);
    answer(*settings, u"OK"_qs);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(
        opened[1].toString(QUrl::FullyEncoded),
        mailto(u"Request to erase my personal data for Northwind Voices"_qs, requestBody(true)));
}

TEST_F(SettingsScreenTest, MissingMemberDataBecomesPlaceholders) {
    SessionCache& session = SessionCache::sharedInstance();
    Program program = seededProgram(101);
    program.gdprContacts = std::nullopt;
    session.setProgram(program);
    session.setProgramMembership(std::nullopt);
    session.setProfile(dana(std::nullopt, std::nullopt));
    const auto mail =
        DataPrivacyRequestMail::make(DataPrivacyRequestMail::Kind::exportData, session);
    EXPECT_EQ(mail.recipients, QStringList{u"support@ferrolin.example"_qs});
    EXPECT_TRUE(mail.body.contains(
        u"\nUser: Dana \nEmail: n/a\nAltername Identifier: n/a\nProgram: Northwind Voices\nM: -1"
        "\nA: -1\n"_qs));
}

} // namespace
