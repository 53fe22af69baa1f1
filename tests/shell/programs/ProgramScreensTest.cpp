// The screens of program selection in an offscreen window: the landing screen, the finder and
// its help panel, the programs list, the single-tenant list, the assets screen and the
// cross-fade, and the badge text.
#include "tests/shell/ShellEnvironment.h"

#include "API/BootstrapAPI.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Modules/Multitenant/AssetsDownloading/AssetsDownloadingViewController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantCrossfadeAnimationController.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Modules/Multitenant/ProgramsFinderHelpView.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsFinderViewModel.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewModel.h"
#include "Views/CountBadgeText.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/FrameClock.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestServiceValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

// Wraps one stage in the flow object that ZRLoginFlow::fromJSON reads and returns the stage that
// flow offers by default. Text that does not parse gives an empty QJsonObject without any message,
// so a typo in a test's JSON shows up only later, as missing stage values.
std::shared_ptr<const ZRLoginFlowModel> screenStage(const QString& json) {
    const QJsonObject flow{
        {u"canvas"_qs, QJsonObject()},
        {u"flow"_qs, QJsonArray{QJsonDocument::fromJson(json.toUtf8()).object()}}};
    return ZRLoginFlow::fromJSON(flow)->defaultStageModel();
}

// Adds only the finder's set-up to the shell fixture; the window helper, the recording router, the
// delegate and service() are inherited from ShellTest.
class ProgramScreensTest : public ShellTest {
protected:
    /// A finder of `stage` (JSON), with `inputsCache`, shown in the chooser's navigation.
    std::shared_ptr<ProgramsFinderViewController>
    showFinder(const QString& stage, const QMap<QString, QString>& inputsCache) {
        // The controller talks through the clients the application router already holds, not
        // through ones built for this test.
        MultitenantController::Services services;
        services.discoveryApi = ApplicationRouter::appClients().discovery;
        services.multitenantApi = ApplicationRouter::appClients().multitenant;
        auto controller = std::make_shared<MultitenantController>(std::nullopt, services);
        auto navigation = std::make_shared<MultitenantNavigationController>(controller);
        // The two refer to each other: the navigation is built from the controller, which then
        // gets it back as a raw pointer. That pointer carries no ownership, and the local handle
        // ends with this helper, so the navigation has to be kept alive by whatever showWindow
        // gave it to.
        controller->setNavigationController(navigation.get());
        showWindow(navigation);
        auto finder = std::make_shared<ProgramsFinderViewController>(screenStage(stage), controller,
                                                                     inputsCache);
        navigation->pushViewController(finder, false);
        // Callers get a finder that has already appeared. This is an EXPECT because gtest's ASSERT
        // macros return without a value, which a function returning a pointer cannot do.
        EXPECT_TRUE(waitFor([&] { return finder->isAppeared(); }));
        return finder;
    }
};

TEST_F(ProgramScreensTest, LandingWaitsForTheAnswerAndRetriesAfterAFailure) {
    // Registered before the landing screen exists, so that its first question meets the failure.
    // The retry further down has to succeed, so the failure must not outlast that one request.
    service().fail("GET", "/api/v2/bootstrap/detect",
                   testsupport::failure(testservice::Failure::Kind::Status, 500, "", 0, 1));
    auto landing = std::make_shared<LandingViewController>(BootstrapAPI::shared());
    landing->setApplicationRouter(router);
    showWindow(landing);
    EXPECT_EQ(landing->firstLabel()->text(), u"Stay connected"_qs);
    EXPECT_EQ(landing->thirdLabel()->text(), u"Be supported"_qs);
    EXPECT_EQ(landing->actionButton()->title(), u"TAP TO CONTINUE"_qs);
    EXPECT_FALSE(landing->actionButton()->isEnabled());
    // The alert marks the end of the failed request. Only after it do the next two checks mean
    // anything: the failure neither frees the button nor stores a model.
    ASSERT_TRUE(waitFor([&] { return ZRStatusAlertController::shared().bottomAlertView(); }));
    EXPECT_FALSE(landing->actionButton()->isEnabled());
    EXPECT_FALSE(SessionCache::sharedInstance().bootstrapModel());

    // Retry sends exactly one new question; its answer is stored and frees the button.
    ZRStatusAlertController::shared().bottomAlertView()->callRetry();
    ASSERT_TRUE(waitFor([&] { return landing->actionButton()->isEnabled(); }));
    // Two in all: the failed question and the one sent by the retry.
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/bootstrap/detect").size(), 2u);
    EXPECT_EQ(SessionCache::sharedInstance().bootstrapModel(), BootstrapModel(true));
    // The router records destinations, so a list with the single entry root shows that one tap led
    // to one route and that nothing was routed before it.
    landing->actionButton()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::root)});
}

// Builds the view model straight from a stage, without a window. The first button's title is
// upper-cased for the next bar ("find it" gives "FIND IT"), the second becomes the secondary
// action with its case kept, and a third changes none of the checked values. With a single button
// the secondary action is hidden.
TEST_F(ProgramScreensTest, FinderViewModelOfAStage) {
    struct Case {
        const char* stage;
        const char* icon;
        const char* next;
        bool secondaryHidden;
        // An empty string stands for a stage without a secondary title.
        const char* secondary;
        // The fieldName of the stage's input, or empty when its inputs list is empty.
        const char* inputName;
    };
    // Each stage is one JSON text split over adjacent raw literals, which C++ joins without a
    // separator. The split may therefore fall anywhere, but no comma can be left out at the seam.
    const Case cases[] = {
        {R"({"code":"default","stage":"org_lookup","display_help_text":true,"inputs":)"
         R"([{"fieldName":"code","helpText":"Code"}],"buttons":[{"button_text":"Next"}]})",
         "org-input-icon", "NEXT", true, "", "code"},
        {R"({"code":"default","stage":"multitenant_landing","inputs":[],"buttons":[)"
         R"({"button_text":"find it"},{"button_text":"Use a code"},{"button_text":"Third"}]})",
         "email-input-icon", "FIND IT", false, "Use a code", ""},
    };
    for (const Case& test : cases) {
        // Both cases run through the same checks, so the stage's JSON is added to a failure to
        // tell them apart.
        SCOPED_TRACE(test.stage);
        const ProgramsFinderViewModel model(*screenStage(QString::fromLatin1(test.stage)));
        EXPECT_EQ(model.inputIcon, QString::fromLatin1(test.icon));
        EXPECT_EQ(model.nextButtonTitle, QString::fromLatin1(test.next));
        EXPECT_EQ(model.secondaryActionButtonIsHidden, test.secondaryHidden);
        // A missing title and an empty one compare alike here; whether the button shows is settled
        // by the check before.
        EXPECT_EQ(model.secondaryActionButtonTitle.value_or(QString()),
                  QString::fromLatin1(test.secondary));
        EXPECT_EQ(model.inputName, QString::fromLatin1(test.inputName));
    }
}

// The cached input is found by the input's fieldName: the stage names "code" and the cache maps
// "code" to "acme", so the field opens filled and the next bar is enabled before anything is
// typed.
TEST_F(ProgramScreensTest, FinderPrefillsTrimsAndShowsHelp) {
    auto finder = showFinder(
        uR"({"code":"default","stage":"org_lookup","display_help_text":true,"inputs":)"
        uR"([{"fieldName":"code","helpText":"Code"}],"buttons":[{"button_text":"Next"}]})"_qs,
        {{u"code"_qs, u"acme"_qs}});
    EXPECT_EQ(finder->inputTextField()->text(), u"acme"_qs);
    EXPECT_TRUE(finder->accessoryView()->isEnabled());
    // The next bar lies across the window's foot, where the keyboard's top would be.
    delegate->window()->layoutIfNeeded();
    const QRectF window = delegate->window()->bounds();
    EXPECT_EQ(finder->accessoryView()->frame(),
              QRectF(0, window.bottom() - ActionKeyboardAccessoryView::Constants::height,
                     window.width(), ActionKeyboardAccessoryView::Constants::height));
    EXPECT_EQ(finder->inputTextField()->keyboardType(), ui::KeyboardType::Default);
    // The count is asserted first, because indexing an empty list on the next line would be
    // undefined behaviour.
    ASSERT_EQ(finder->helpViewContainerStackView()->arrangedSubviews().size(), 1u);
    // The cast gives null if the container holds some other kind of view; the ASSERT after it
    // stops the test before the pointer is used.
    auto* help = dynamic_cast<ProgramsFinderHelpView*>(
        finder->helpViewContainerStackView()->arrangedSubviews()[0]);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->titleLabel()->text(), u"Need help finding your organization code?"_qs);
    EXPECT_EQ(help->emailTitleLabel()->text(), u"Email"_qs);
    EXPECT_EQ(help->bulletinBoardTitleLabel()->text(), u"Bulletin Board"_qs);
    // The stage has one button, and it went to the next bar, so nothing is left for the secondary
    // action.
    EXPECT_TRUE(finder->secondaryActionButton()->isHidden());
    // Only spaces: the bar is disabled and return searches nothing.
    finder->inputTextField()->setText(u"  \n "_qs);
    // The text was set from code, so the change handler is called by hand in place of the event
    // that typing would send.
    finder->textFieldDidChange();
    EXPECT_FALSE(finder->accessoryView()->isEnabled());
    // Return is still answered with true although the trimmed text, newline included, is empty.
    EXPECT_TRUE(finder->textFieldShouldReturn());
    // The list covers the whole test, so opening the finder with a prefilled code sends no request
    // either.
    EXPECT_TRUE(service().requests().empty());
}

// Measures the laid-out panel against the scroll content, and each label against the panel. The
// stage has a header, a description and a second button, so more stands in the content than in the
// shorter stage of the previous test.
TEST_F(ProgramScreensTest, TheHelpPanelShowsEveryHintWithinTheScrollContent) {
    auto finder =
        showFinder(uR"({"code":"default","stage":"org_lookup","display_help_text":true,)"
                   uR"("header":"Find your community","description":"Enter the code",)"
                   uR"("inputs":[{"fieldName":"code"}],"buttons":[{"button_text":"Next"},)"
                   uR"({"button_text":"Use my e-mail instead"}]})"_qs,
                   {});
    // Frames are read right after this, so pending layout has to be carried out first.
    delegate->window()->layoutIfNeeded();
    auto* help = dynamic_cast<ProgramsFinderHelpView*>(
        finder->helpViewContainerStackView()->arrangedSubviews().at(0));
    ASSERT_TRUE(help);
    ui::ScrollView* scroll = finder->scrollView();
    const QSizeF content = scroll->contentSize();
    const QRectF panel = help->convertRectTo(help->bounds(), scroll);
    // The panel lies whole within the content, and the content is no taller than it needs.
    EXPECT_GE(content.height() + 0.5, panel.bottom());
    // Together the two checks accept a content height from 0.5 less than the panel's end to 24.5
    // more. For a panel ending at 900 that is 899.5 to 924.5.
    EXPECT_LE(content.height(), panel.bottom() + 24.5);
    // Every hint lies whole within the panel, below the one before it.
    double previousBottom = 0;
    // The labels must be listed from top to bottom, since each top is compared with the bottom of
    // the label listed before it. After a label ending at 60, the next may start at 59.5 at the
    // earliest.
    for (ui::Label* part :
         {help->titleLabel(), help->subtitleLabel(), help->emailTitleLabel(),
          help->emailSubtitleLabel(), help->coworkerTitleLabel(), help->coworkerSubtitleLabel(),
          help->bulletinBoardTitleLabel(), help->bulletinBoardSubtitleLabel()}) {
        const QRectF frame = part->convertRectTo(part->bounds(), help);
        SCOPED_TRACE(part->text().toStdString());
        // A label squeezed to no height would still pass the two position checks, so a minimum
        // height is asked for as well.
        EXPECT_GT(frame.height(), 10);
        EXPECT_GE(frame.top() + 0.5, previousBottom);
        EXPECT_LE(frame.bottom(), help->bounds().bottom() + 0.5);
        previousBottom = frame.bottom();
    }
    // The content reaches below the screen: it scrolls to the panel's end.
    scroll->setContentOffset(scroll->maximumContentOffset());
    // The lowest visible line is the offset plus the visible height. An offset of 300 with a
    // height of 600 shows down to 900, and the half unit of tolerance lets a panel ending at 900.5
    // pass.
    EXPECT_GE(scroll->contentOffset().y() + scroll->bounds().height() + 0.5, panel.bottom());
}

TEST_F(ProgramScreensTest, ProgramsListSectionsAndStartOverText) {
    SessionCache& session = SessionCache::sharedInstance();
    // Both view models get these same two programs, so what differs between them comes from the
    // flag and the session alone.
    const QList<Program> found{seededProgram(101), seededProgram(202)};
    // First sign-in: one section, no start-over.
    const ProgramsListViewModel first(found, false, session);
    EXPECT_FALSE(first.showsActiveSection());
    EXPECT_TRUE(first.hidesStartOver());
    EXPECT_EQ(first.programsCellViewModels.size(), 2u);
    EXPECT_EQ(first.regularSectionHeaderTitle, u"You have options"_qs);

    // Switching from program 101: it stands apart, the start-over text names the e-mail.
    session.setSessionId(u"s-1"_qs);
    session.setProgram(seededProgram(101));
    session.setProfile(ProfileModel::fromJSON(
        QJsonObject{{u"profiles"_qs, QJsonArray{QJsonObject{{u"user_id"_qs, 5},
                                                            {u"email"_qs, u"ana@example.com"_qs},
                                                            {u"private_profile"_qs, false},
                                                            {u"avatar"_qs, QJsonObject()}}}}}));
    // Built only after the session holds the id, the program and the profile: the programs and the
    // start-over text are plain fields of the model, and nothing here refreshes them later.
    const ProgramsListViewModel switching(found, true, session);
    EXPECT_TRUE(switching.showsActiveSection());
    // The active program takes section 0, which moves the regular programs to section 1.
    EXPECT_EQ(switching.regularSectionIndex(), 1);
    // Program 101 has left the regular list for the active section, so of the two found only 202
    // remains.
    ASSERT_EQ(switching.programs.size(), 1);
    EXPECT_EQ(switching.programs[0].programId, 202);
    EXPECT_EQ(switching.activeSectionHeaderTitle, u"You are currently logged into"_qs);
    const QString text = switching.startOverText.string();
    EXPECT_EQ(text, u"All teams currently connected to ana@example.com, not you?"_qs);
    // The text has two colours, and the second begins at this phrase. Its position depends on the
    // length of the e-mail address, so it is searched for instead of being written as a number.
    const qsizetype notYou = text.indexOf(u"not you?"_qs);
    // 136 of 255 in all three channels is a grey of about 0.53; the attributes at index 0 stand
    // for the part before the phrase.
    EXPECT_EQ(switching.startOverText.attributesAt(0).foregroundColor,
              ui::Color(136 / 255.0, 136 / 255.0, 136 / 255.0, 1));
    EXPECT_EQ(switching.startOverText.attributesAt(int(notYou)).foregroundColor,
              ColorPalette::systemButtonBlue);
}

// The same tap has two outcomes. Without a session id the program is handed to login and the
// session stays without one; with a session id it is stored in the session and the shell starts
// again at root.
TEST_F(ProgramScreensTest, SingleTenantListLeadsToLoginOrRestarts) {
    auto list = std::make_shared<ZRProgramListViewController>();
    list->setPrograms({seededProgram(101), seededProgram(202)});
    list->setApplicationRouter(router);
    auto navigation = std::make_shared<ui::NavigationController>(list);
    showWindow(navigation);
    ASSERT_TRUE(waitFor([&] { return list->isAppeared(); }));
    ASSERT_EQ(list->tableView()->numberOfRows(0), 2);
    list->didSelectRowAt(list->tableView(), ui::IndexPath::forRow(1, 0));
    ASSERT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::login)});
    // The program travels in the route's context, because the session does not hold it yet. The
    // cast throws if the context carries another type, so the type is checked along with the id.
    EXPECT_EQ(std::any_cast<Program>(router->contexts[0]->at(qint64(Key::program))).programId, 202);
    EXPECT_TRUE(router->contexts[0]->contains(qint64(Key::navigationController)));
    EXPECT_FALSE(SessionCache::sharedInstance().program());

    // Setting the id is the only change between the two taps, so it alone decides which way the
    // second one goes.
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    list->didSelectRowAt(list->tableView(), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(router->destinations.back(), qint64(Destination::root));
    EXPECT_EQ(SessionCache::sharedInstance().program()->programId, 101);
    // The event may be queued after the tap has returned, so it is waited for rather than read at
    // once.
    EXPECT_TRUE(waitFor([] { return queuedEvents(u"landing_display"_qs).size() == 1; }));
}

// The dots are transparent until the screen appears, which shows and starts them. pauseAnimation
// hides and stops them, and playAnimation brings them back. Alpha is read right after each call,
// so the property must hold its end value at once, without waiting for a fade.
TEST_F(ProgramScreensTest, AssetsScreenFadesItsLoopingDotsInAndOut) {
    auto screen = std::make_shared<AssetsDownloadingViewController>();
    EXPECT_EQ(screen->animationView()->alpha(), 0);
    // Without a loaded animation the checks on looping and playing would say nothing, so the test
    // ends here if there is none.
    ASSERT_TRUE(screen->animationView()->hasAnimation());
    EXPECT_TRUE(screen->animationView()->loops());
    showWindow(screen);
    ASSERT_TRUE(waitFor([&] { return screen->isAppeared(); }));
    EXPECT_EQ(screen->animationView()->alpha(), 1);
    EXPECT_TRUE(screen->animationView()->isAnimationPlaying());
    EXPECT_EQ(screen->animationView()->frame().size(), QSizeF(188.5, 208));
    EXPECT_EQ(screen->animationView()->frame().center(), screen->view()->bounds().center());
    screen->pauseAnimation();
    EXPECT_EQ(screen->animationView()->alpha(), 0);
    EXPECT_FALSE(screen->animationView()->isAnimationPlaying());
    screen->playAnimation();
    EXPECT_EQ(screen->animationView()->alpha(), 1);
    EXPECT_TRUE(screen->animationView()->isAnimationPlaying());
}

// The views to fade are those beside the path from the root to the kept view. For `background` the
// path runs root, container, background: content and sibling lie beside it on the first level,
// other on the second. With no view to keep the root fades as a whole, and when the root itself is
// kept nothing fades.
TEST_F(ProgramScreensTest, CrossFadeKeepsTheBackgroundStill) {
    auto* root = new ui::View();
    auto* container = new ui::View();
    auto* background = new ui::View();
    auto* sibling = new ui::View();
    auto* content = new ui::View();
    auto* other = new ui::View();
    // The order of these calls matters, since the expected lists are compared in order: the outer
    // level comes first, and within a level the view added first.
    root->addSubview(container);
    root->addSubview(content);
    container->addSubview(background);
    container->addSubview(other);
    root->addSubview(sibling);
    using Fade = MultitenantCrossfadeAnimationController;
    EXPECT_EQ(Fade::viewsToFade(root, nullptr), std::vector<ui::View*>{root});
    EXPECT_EQ(Fade::viewsToFade(root, root), std::vector<ui::View*>{});
    EXPECT_EQ(Fade::viewsToFade(root, container), (std::vector<ui::View*>{content, sibling}));
    EXPECT_EQ(Fade::viewsToFade(root, background),
              (std::vector<ui::View*>{content, sibling, other}));
    // Only the root is deleted here; the views below it are left to it.
    delete root;
}

// Zero gives no badge at all, 1 to 99 give the number, and 100 gives "99+". A negative count also
// gives "99+", not an absent badge.
TEST(CountBadgeTextTest, NumbersUpTo99) {
    const std::pair<qint64, std::optional<QString>> cases[] = {
        {0, std::nullopt}, {1, u"1"_qs}, {99, u"99"_qs}, {100, u"99+"_qs}, {-1, u"99+"_qs}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(countBadgeText(count), text) << count;
}

} // namespace
