/*
 * Builds the program selection screens against a client that never replies, so what is on show
 * depends only on the stage, programs and text given here. The finder pages share one path: a
 * chooser is set as the window's root, a stage is parsed from JSON, the controller shows it, and
 * text is typed once the finder has appeared. The list pages push their screen onto the same
 * chooser, while the landing, single-tenant and download screens are set as root directly.
 */
#include "ProgramPages.h"
#include "PageInput.h"
#include "SeededOrganisation.h"

#include "platform/foundation/RunLoop.h"

#include "API/BootstrapAPI.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Multitenant/AssetsDownloading/AssetsDownloadingViewController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace programpages {

namespace {

using namespace ferrolin;

/// A client whose requests never answer, so that pages show their state before an answer.
class SilentClient : public ZRAPIClientProtocol {
public:
    // Both callbacks are dropped without being called, here and in the other overrides, so a
    // caller sees neither success nor failure and stays in its waiting state.
    void get(const QString&, const std::optional<Parameters>&, Success, Failure,
             BodyConstructor) override {}
    void post(const QString&, const std::optional<Parameters>&, Success, Failure,
              BodyConstructor) override {}
    void put(const QString&, const std::optional<Parameters>&, Success, Failure,
             BodyConstructor) override {}
    void delete_(const QString&, const std::optional<Parameters>&, Success, Failure,
                 BodyConstructor) override {}
    void perform(const QString&, const QString&, const std::optional<Parameters>&, Success, Failure,
                 BodyConstructor) override {}
};

/// The seeded organisations, their icons in the image cache.
QList<Program> pagePrograms() {
    // The raw answer is read only for its pictures, which must be in the cache before a list asks
    // for its icons; the programs themselves come from the call below.
    screens::SeededOrganisation::cachePictures(
        screens::SeededOrganisation::json(u"api/v2/programs.json"_qs));
    return screens::SeededOrganisation::programs();
}

// Takes the flow's default stage, the entry with the code "default" in the texts below. The JSON
// must parse into a flow, since the result is dereferenced unchecked.
std::shared_ptr<const ZRLoginFlowModel> pageStage(const char* json) {
    const QJsonObject flow = QJsonDocument::fromJson(json).object();
    return ZRLoginFlow::fromJSON(flow)->defaultStageModel();
}

/// A chooser in `window` whose controller sends nothing.
std::pair<std::shared_ptr<MultitenantController>, std::shared_ptr<MultitenantNavigationController>>
pageChooser(ui::Window& window) {
    auto silent = std::make_shared<SilentClient>();
    // The services are filled in before the controller is made because it receives them in its
    // constructor.
    MultitenantController::Services services;
    services.discoveryApi = std::make_shared<DiscoveryAPI>(silent);
    services.multitenantApi = std::make_shared<MultitenantAPI>(silent);
    // Never calls its completion, so applying a program's assets would stay pending and the
    // chooser would not move on by itself.
    services.applyAssets = [](const Program&, std::function<void(std::exception_ptr)>) {};
    auto controller = std::make_shared<MultitenantController>(std::nullopt, services);
    auto navigation = std::make_shared<MultitenantNavigationController>(controller);
    // The two refer to each other, so the link back can only be set once the navigation controller
    // exists. It is a plain pointer, and the window keeps its target alive as the root controller.
    controller->setNavigationController(navigation.get());
    window.setRootViewController(navigation);
    return {controller, navigation};
}

// The adjacent pieces join into one JSON text, with no separator added between them. Labels are
// percent-encoded, so "Find%20your%20community" reads "Find your community". This stage asks for
// the help text and has a second button leading to the code "email".
const char* organisationStage =
    R"({"canvas":{},"flow":[{"code":"default","stage":"org_lookup","display_help_text":true,)"
    R"("header":"Find%20your%20community","description":"Enter%20the%20code%20your%20)"
    R"(organization%20gave%20you.","inputs":[{"fieldName":"code","helpText":)"
    R"("Organization%20code"}],"buttons":[{"button_text":"Next","endpoint":"programs/lookup",)"
    R"("method":"POST"},{"button_text":"Use%20my%20e-mail%20instead","destination_code":)"
    R"("email"}]}]})";

// Has the same shape as the stage above, but with one button and without display_help_text, so the
// e-mail finder is set up without asking for the help panel.
const char* emailStage =
    R"({"canvas":{},"flow":[{"code":"default","stage":"multitenant_landing","header":)"
    R"("Welcome","description":"Enter%20your%20work%20e-mail%20to%20find%20your%20)"
    R"(communities.","inputs":[{"fieldName":"email","helpText":"Work%20e-mail"}],"buttons":)"
    R"([{"button_text":"Find%20my%20communities","endpoint":"programs/lookup","method":"POST"}]}]})";

/// The finder of `stage`, over the program list when `overList`, once it has appeared; with
/// `typed` typed into its field when there is any.
ProgramsFinderViewController* showFinder(ui::Window& window,
                                         std::shared_ptr<const ZRLoginFlowModel> stage,
                                         bool overList, const QString& typed = {}) {
    // The chooser is already the window's root here, so whatever is pushed or shown next lands in
    // a visible stack.
    auto [controller, navigation] = pageChooser(window);
    // The list goes in first and without animation, so the finder comes to lie above it and has
    // something to go back to.
    if (overList)
        navigation->pushViewController(
            std::make_shared<ProgramsListViewController>(
                ProgramsListViewModel(pagePrograms(), false, SessionCache::sharedInstance()),
                controller),
            false);
    // The stage must be one that the controller shows as a finder; for another kind of screen the
    // cast would give null, and the wait below uses the pointer at once.
    auto finder =
        std::dynamic_pointer_cast<ProgramsFinderViewController>(controller->show(stage, false));
    // Appearance arrives through the run loop, so the function has to turn it instead of going
    // straight on. Each check also lays the window out, and the limit keeps a finder that never
    // appears from blocking the sheet.
    foundation::RunLoop::runUntil(
        [&] {
            window.layoutIfNeeded();
            return finder->isAppeared();
        },
        5000);
    // With nothing to type the field is left unfocused by this function.
    if (typed.isEmpty())
        return finder.get();
    // Typed text goes to the focused field, so focus is requested first and the run loop gets a
    // moment to deliver it.
    finder->inputTextField()->becomeFirstResponder();
    foundation::RunLoop::runFor(20);
    // Stops the whole run if the text could not be entered, since the page would otherwise be
    // rendered as an empty finder under a name that promises typed text.
    if (!screens::typeText(typed))
        qFatal("the finder's field has no keyboard focus");
    window.layoutIfNeeded();
    return finder.get();
}

/// The discovery flow's first stage as the seeded service sends it to a new member.
std::shared_ptr<const ZRLoginFlowModel> discoveryStage() {
    return ZRLoginFlow::fromJSON(screens::SeededOrganisation::json(u"api/v2/discovery.json"_qs))
        ->defaultStageModel();
}

} // namespace

void finderCodeTyped(ui::Window& window) {
    showFinder(window, pageStage(organisationStage), false, u"NORTHWIND"_qs);
}

void finderEmail(ui::Window& window) {
    showFinder(window, pageStage(emailStage), false);
}

void finderEmailTyped(ui::Window& window) {
    showFinder(window, pageStage(emailStage), false, u"ana.lee@example.com"_qs);
}

void finderDiscovery(ui::Window& window) {
    showFinder(window, discoveryStage(), false);
}

void finderDiscoveryTyped(ui::Window& window) {
    showFinder(window, discoveryStage(), false, u"demo@northwind.example"_qs);
}

// Uses the same stage as finderWithHelp; only the list beneath it differs.
void finderOverList(ui::Window& window) {
    showFinder(window, pageStage(organisationStage), true);
}

void finderOverListTyped(ui::Window& window) {
    showFinder(window, pageStage(organisationStage), true, u"HARBOR"_qs);
}

void landing(ui::Window& window) {
    // The screen takes the API by reference, so the object must outlive it. It is made on the
    // first call, reused by later ones and never deleted.
    static BootstrapAPI* silent = new BootstrapAPI(std::make_shared<SilentClient>());
    window.setRootViewController(std::make_shared<LandingViewController>(*silent));
}

void finderWithHelp(ui::Window& window) {
    showFinder(window, pageStage(organisationStage), false);
}

void finderHelpScrolled(ui::Window& window) {
    // Once the keyboard is up, the content scrolls to the panel's end, as a member reading the
    // hints would.
    ProgramsFinderViewController* finder = showFinder(window, pageStage(organisationStage), false);
    foundation::RunLoop::runFor(100);
    // The maximum offset depends on the content and visible sizes, so the layout has to be current
    // before it is read.
    window.layoutIfNeeded();
    finder->scrollView()->setContentOffset(finder->scrollView()->maximumContentOffset());
}

void finderWithError(ui::Window& window) {
    ProgramsFinderViewController* finder =
        showFinder(window, pageStage(emailStage), false, u"ana.lee@example.com"_qs);
    // The error is set directly, because the silent client would never report a failed lookup. It
    // comes after the typing, so the address is still in the field beside the message.
    finder->showError(u"No programs found"_qs);
}

void programsList(ui::Window& window) {
    auto [controller, navigation] = pageChooser(window);
    navigation->pushViewController(
        std::make_shared<ProgramsListViewController>(
            ProgramsListViewModel(pagePrograms(), false, SessionCache::sharedInstance()),
            controller),
        false);
}

// The signed-in state goes in before the list's view model, which takes the session as an
// argument. The session is shared by the process, and nothing here restores its earlier values.
void programsListSwitching(ui::Window& window) {
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    // Makes the first seeded program the current one, so there must be at least one.
    session.setProgram(pagePrograms().first());
    session.setProfile(ProfileModel::fromJSON(QJsonObject{
        {u"profiles"_qs, QJsonArray{QJsonObject{{u"user_id"_qs, 5},
                                                {u"email"_qs, u"ana.lee@example.com"_qs},
                                                {u"private_profile"_qs, false},
                                                {u"avatar"_qs, QJsonObject()}}}}}));
    auto [controller, navigation] = pageChooser(window);
    navigation->pushViewController(
        std::make_shared<ProgramsListViewController>(
            ProgramsListViewModel(pagePrograms(), true, session), controller),
        false);
}

void singleTenantList(ui::Window& window) {
    auto list = std::make_shared<ZRProgramListViewController>();
    // The programs are given to the list before it enters a window, so it has its rows when it
    // first appears.
    list->setPrograms(pagePrograms());
    window.setRootViewController(std::make_shared<ui::NavigationController>(list));
}

void assetsDownloading(ui::Window& window) {
    // Shown alone as the root, with no program and no download handed to it, so it stays in its
    // initial state.
    auto screen = std::make_shared<AssetsDownloadingViewController>();
    window.setRootViewController(screen);
}

} // namespace programpages
