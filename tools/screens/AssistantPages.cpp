/*
 * Builds the assistant's screens in a given window and brings each to a settled state. Every page
 * signs in first, which fills the session with the assistant's bootstrap, then makes its screen,
 * puts it in a navigation stack as the window's root and runs the event loop until the content is
 * there. The order matters, because the screens are built on the shared session and client. The
 * pages wait through one helper that gives up after a time limit without reporting it, so a page
 * that stays incomplete is left as it stands.
 */
#include "AssistantPages.h"

#include "ProfileScreenPages.h"

#include "API/APIClientUnversioned.h"
#include "API/AssistantAPI.h"
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Assistant/AssistantNotificationsViewController.h"
#include "Modules/Assistant/AssistantSearchResultsFeedViewController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace assistantpages {

using namespace ferrolin;

namespace {

/// Runs the loop until `done` holds, at most five seconds: the sheet's service answers on its
/// own thread.
void settleUntil(ui::Window& window, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    // The pictures the screen shows come from the service too.
    const auto settled = [&] {
        // Both must hold in the same turn: content that has just arrived may start loading
        // pictures, which keeps the wait going.
        return done() && webimage::ImageManager::shared()->runningOperations() == 0;
    };
    while (!settled() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        // The short sleep keeps the loop from using a whole core while the service's thread
        // prepares its answer.
        QThread::msleep(5);
    }
    // The last answer may have queued further work for the loop; these turns let it run before the
    // final layout.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    window.layoutIfNeeded();
}

// Gives a new object on each call, over the shared client and session. Whoever asks has to keep it
// while its requests run.
std::shared_ptr<AssistantAPI> pageAPI() {
    return std::make_shared<AssistantAPI>(APIClientUnversioned::shared(),
                                          SessionCache::sharedInstance());
}

/// The seeded member with the assistant's bootstrap in the session, as after start-up.
void signIn(ui::Window& window, const QString& storeName) {
    profilescreenpages::signInAsSeededMember(storeName);
    // Clears the bootstrap left by an earlier page, so this one starts from the service's answer
    // and not from changed texts such as those of emptyLanding.
    SessionCache::sharedInstance().setAssistantBootstrap(std::nullopt);
    bool loaded = false;
    // The client keeps its requests only while it lives.
    const std::shared_ptr<AssistantAPI> api = pageAPI();
    // Both arguments are ignored, so an error ends the wait just as a success does.
    api->getBootstrap([&](const auto&, const auto&) { loaded = true; });
    settleUntil(window, [&] { return loaded; });
}

/// The assistant tab's stack over `root`, with the tab's module controller.
std::shared_ptr<ui::NavigationController> assistantStack(ui::Window& window,
                                                         std::shared_ptr<ui::ViewController> root) {
    auto stack = std::make_shared<ui::NavigationController>(std::move(root));
    window.setRootViewController(stack);
    window.layoutIfNeeded();
    return stack;
}

// Shows the landing page and waits for its notifications. adjustSession runs after the sign-in,
// which would overwrite its changes, and before the controller is made from the session. The
// pointer returned does not own the screen: it is good while the window keeps the stack.
AssistantLandingViewController* showLanding(ui::Window& window,
                                            const std::function<void()>& adjustSession = {}) {
    signIn(window, u"assistant-landing"_qs);
    if (adjustSession)
        adjustSession();
    // The module starts without a navigation controller, because the stack needs the landing
    // screen and the screen needs the module. The stack is handed to it once it exists.
    auto module = std::make_shared<AssistantModuleController>(
        nullptr, std::weak_ptr<ApplicationRouterProtocol>());
    auto landing = std::make_shared<AssistantLandingViewController>(
        module,
        std::make_unique<AssistantLandingController>(pageAPI(), SessionCache::sharedInstance()));
    auto stack = assistantStack(window, landing);
    stack->setNavigationBarHidden(true);
    module->setNavigationController(stack.get());
    // A spinner at rest is not enough, since it may not have started yet; at least one
    // notification must be in place too.
    settleUntil(window, [&] {
        return !landing->loadingSpinner()->isAnimating() &&
               !landing->notificationsStackView()->subviews().empty();
    });
    return landing.get();
}

} // namespace

void landing(ui::Window& window) {
    showLanding(window);
}

void landingScrolled(ui::Window& window) {
    AssistantLandingViewController* page = showLanding(window);
    // The largest offset depends on the height of the content, so it is read only after the page
    // has settled.
    page->scrollView()->setContentOffset(page->scrollView()->maximumContentOffset());
    window.layoutIfNeeded();
}

void emptyLanding(ui::Window& window) {
    // With nothing to show, the service's landing texts say so.
    AssistantLandingViewController* page = showLanding(window, [] {
        SessionCache& session = SessionCache::sharedInstance();
        // This is a copy, so the changed texts take effect only when it is put back into the
        // session. Without a bootstrap there is nothing to change.
        std::optional<AssistantBootstrapResponseCodable> bootstrap = session.assistantBootstrap();
        if (!bootstrap)
            return;
        // The fields hold percent-encoded text: "%20" is a space and "%E2%80%99" the curly
        // apostrophe in UTF-8.
        bootstrap->landing.encodedTitle = u"Nothing%20new"_qs;
        bootstrap->landing.encodedDescription = u"You%E2%80%99re%20all%20caught%20up."_qs;
        session.setAssistantBootstrap(bootstrap);
    });
    // Hands the screen an empty result directly, after the service's notifications have arrived.
    // Done earlier, their arrival would fill the page again.
    page->didLoadNotifications(AssistantLandingNotificationsViewModel{{}, 0}, std::nullopt);
    window.layoutIfNeeded();
}

void searchConversation(ui::Window& window) {
    signIn(window, u"assistant-search"_qs);
    auto controller = std::make_unique<AssistantSearchController>(
        AssistantSearchType::searchDefault, pageAPI(), AssistantStore::shared(),
        SessionCache::sharedInstance());
    // The plain pointer is taken before ownership moves into the screen, as the search is started
    // through it below.
    AssistantSearchController* search = controller.get();
    auto screen = std::make_shared<AssistantSearchViewController>(std::move(controller));
    assistantStack(window, screen);
    // The opening content has to be in place before the search is sent, so the conversation
    // follows it.
    settleUntil(window, [&] { return screen->collectionView()->numberOfSections() >= 2; });
    search->search(u"results"_qs, std::nullopt);
    settleUntil(window, [&] { return !search->isLoading(); });
    screen->scrollToBottom(false);
    window.layoutIfNeeded();
}

void notificationsList(ui::Window& window) {
    signIn(window, u"assistant-notifications"_qs);
    auto screen = std::make_shared<AssistantNotificationsViewController>(
        std::make_unique<AssistantNotificationsController>(pageAPI(), AssistantStore::shared()));
    assistantStack(window, screen);
    // Waits for a long list: with fewer than 40 sections the page is left as it is when the time
    // runs out.
    settleUntil(window, [&] { return screen->collectionView()->numberOfSections() >= 40; });
}

void viewAllResults(ui::Window& window) {
    signIn(window, u"assistant-results"_qs);
    auto screen = std::make_shared<AssistantSearchResultsFeedViewController>(
        std::optional<QString>(u"Quarterly results"_qs),
        u"v3/programs/101/users/5/assistant/results?category=content&program_id=101"_qs);
    assistantStack(window, screen);
    // One row in the first section is enough to show that the results have arrived.
    settleUntil(window, [&] { return screen->tableView()->numberOfRows(0) > 0; });
}

} // namespace assistantpages
