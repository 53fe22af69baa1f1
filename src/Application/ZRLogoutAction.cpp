/*
 * Ends a session in one synchronous run over the app's shared objects, then optionally returns to
 * the root screen through a callback stored beforehand with setShowRoot. The order matters:
 * requests stop before the farewell request is sent, and the session cache is read before it is
 * reset. The reason decides how far the clean-up goes. confirmLogout only asks the question and
 * does not call logout, so its confirm callback has to.
 */
#include "Application/ZRLogoutAction.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Application/ZRApplicationBadgeController.h"
#include "Extensions/Localizable.h"
#include "Lib/AssistantStore.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/UnviewedFeedItemCounter.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BrandingAssetsManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"

#include <exception>

namespace ferrolin {

namespace {

// The returned reference lets setShowRoot replace the very function that logout later calls. Being
// a local static, it exists from the first call, however early that comes.
std::function<void()>& showRootAction() {
    static std::function<void()> action;
    return action;
}

/// The service forgets that the session of `programId` was protected; nobody waits for it.
void unprotectSession(qint64 programId) {
    // Both callbacks are empty, so a failure is dropped and the sign-out goes on regardless.
    APIClientV2::shared()->put(
        u"sessions"_qs,
        net::RequestParameters{{u"program_id"_qs, programId}, {u"protected"_qs, false}},
        [](const std::optional<QJsonValue>&) {}, [](const std::optional<ZRAPIError>&) {});
}

} // namespace

void ZRLogoutAction::setShowRoot(std::function<void()> showRoot) {
    showRootAction() = std::move(showRoot);
}

void ZRLogoutAction::logout(LogoutReason reason) {
    // Cancelling has to come first: unprotectSession below uses the same APIClientV2, and its
    // request would be cancelled too if the order were reversed.
    APIClientV1::shared()->cancelAllTasks();
    APIClientV2::shared()->cancelAllTasks();
    APIClientUnversioned::shared()->cancelAllTasks();
    SessionCache& session = SessionCache::sharedInstance();
    // Must run before resetCache, since the program and the list of protected programs are read
    // from that cache. The request is sent only when there is a current program and its id is in
    // the list.
    if (const std::optional<Program>& program = session.program();
        program && session.programIdsWithBiometricsConfigured().contains(program->programId))
        unprotectSession(program->programId);
    ZRApplicationBadgeController::resetBadgeNumber();
    session.resetCache(reason);
    UnviewedFeedItemCounter::shared().reset();
    ZRAnalytics::shared()->track(u"UserLogOut:success"_qs, std::nullopt, std::nullopt);
    // Each store has its own try block, so a failure in the first neither skips the second nor
    // stops the steps after them; it is only printed to the console.
    try {
        Storage::shared().deleteAllObjects(AssistantStore::shared());
    } catch (const std::exception& error) {
        foundation::Console::printLine(u"Could not empty the assistant's store at sign-out: "_qs +
                                       QString::fromUtf8(error.what()));
    }
    try {
        Storage::shared().deleteAllObjects();
    } catch (const std::exception& error) {
        foundation::Console::printLine(u"Could not empty the local store at sign-out: "_qs +
                                       QString::fromUtf8(error.what()));
    }
    // A program switch leaves user data, branding images and the visible screen alone.
    if (reason == LogoutReason::switchToNewProgram)
        return;
    // After a refused session (apiFailure) this is skipped, so the persisted user data stays while
    // the branding images still go.
    if (reason == LogoutReason::userAction)
        Persister::shared().clearUserData();
    // A switch keeps the images the chooser has just downloaded for the new program.
    BrandingAssetsManager::defaultManager().resetAssets();
    // Runs last, when the clean-up above is over. The test is needed because calling an empty
    // std::function throws.
    if (showRootAction())
        showRootAction()();
}

// Returns as soon as the alert is presented. The callbacks are copied into the actions, so they
// outlive this call, and either may be empty. The presenter must not be null.
void ZRLogoutAction::confirmLogout(ui::ViewController* presenter, std::function<void()> confirm,
                                   std::function<void()> cancel) {
    auto alert = std::make_shared<ui::AlertController>(QString(), Localizable::logoutPrompt(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::logoutCancelButtonTitle(),
                                                       ui::AlertAction::Style::Cancel, [cancel] {
                                                           if (cancel)
                                                               cancel();
                                                       }));
    auto signOut = std::make_shared<ui::AlertAction>(Localizable::logoutSignoutButtonTitle(),
                                                     ui::AlertAction::Style::Default, [confirm] {
                                                         if (confirm)
                                                             confirm();
                                                     });
    alert->addAction(signOut);
    alert->setPreferredAction(signOut);
    presenter->present(alert, true);
}

} // namespace ferrolin
