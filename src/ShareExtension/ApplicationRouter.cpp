/*
 * Opens the submission screen over the share extension's root controller; it is the one
 * destination this router accepts. navigateWithDestination either hands a shared URL to a composer
 * already on top or shows a new submission view with a completion. Both go through one submission
 * module, which is built on first use and kept for the router's lifetime.
 */
#include "ShareExtension/ApplicationRouter.h"

#include "API/ProgramMembershipAPI.h"
#include "API/SubmissionAPI.h"
#include "API/ZRAPIClient.h"
#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Submission/SubmissionController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "ShareExtension/RootViewController.h"

namespace ferrolin::share {

ApplicationRouter::ApplicationRouter(RootViewController* rootViewController, SessionCache& session)
    : rootViewController_(rootViewController), session_(session) {}

// Later calls return the module built by the first one, so the composer and the link previews work
// with the same collaborators.
const std::shared_ptr<SubmissionModuleController>& ApplicationRouter::submissionModuleController() {
    if (submissionModuleController_)
        return submissionModuleController_;
    const std::optional<QUrl> base = Environment::sharedInstance().baseV2Url();
    // Two clients, as in the app: the post's own, untracked, and the membership's, tracked.
    const auto postClient =
        std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    // One SubmissionAPI serves both the submission controller and the module.
    const auto submissionApi = std::make_shared<SubmissionAPI>(postClient, session_);
    const auto membershipClient = std::make_shared<ZRAPIClient>(
        base, std::nullopt, std::weak_ptr<Tracker>(ZRAnalytics::shared()), nullptr);

    SubmissionModuleController::Collaborators collaborators;
    // weak_from_this() is empty unless a shared_ptr owns this router, so the router must be held
    // by one before the first call. The weak reference also keeps the module from holding its own
    // router alive.
    collaborators.router = weak_from_this();
    collaborators.submissionController =
        std::make_shared<SubmissionController>(submissionApi, session_);
    collaborators.submissionApi = submissionApi;
    // No media controller: the module runs in extension mode.
    collaborators.resultHandler = rootViewController_.data();
    collaborators.extensionCompletion = rootViewController_.data();
    // Read once, when the module is built; without a program the colours keep their default.
    if (const std::optional<Program>& program = session_.program())
        collaborators.noteCardColors = program->noteCardColors;
    collaborators.programMembershipAPI =
        std::make_shared<ProgramMembershipAPI>(membershipClient, session_);
    submissionModuleController_ =
        std::make_shared<SubmissionModuleController>(std::move(collaborators), session_);
    return submissionModuleController_;
}

// The animation flag is ignored.
bool ApplicationRouter::navigateWithDestination(
    qint64 destination, const std::optional<ApplicationRouterWireContext>& context, bool) {
    if (destination != qint64(ApplicationRouterDestination::submit))
        return false;
    // Tested before the module is touched, because the module takes the root as its result handler
    // and completion.
    RootViewController* root = rootViewController_;
    if (!root || !context || context->empty())
        return false;
    const ApplicationRouterTypedContext typed =
        ApplicationRouterTypedContext::fromWireContext(*context);
    // The URL is tried first. With a composer on top, only its preview is fetched, and a
    // completion in the same context is not called. With no composer, the URL is passed over and
    // the completion decides.
    if (const std::optional<QUrl> url = typed.get(ApplicationRouterContextKey::url)) {
        if (auto* composer =
                dynamic_cast<SubmissionViewController*>(topMostVisibleViewController())) {
            submissionModuleController()->fetchLinkPreview(url->toString(QUrl::FullyEncoded),
                                                           composer);
            return true;
        }
    }
    const std::optional<std::function<void(bool)>> completion =
        typed.get(ApplicationRouterContextKey::completion);
    // Two checks: the key may be missing, or it may hold an empty function, which would throw when
    // called.
    if (!completion || !*completion)
        return false;
    // The view's callback takes no argument, so the lambda supplies true. It holds a copy of the
    // function because the local optional is gone once this method returns.
    submissionModuleController()->showShareExtensionSubmissionView(
        root, [completion = *completion] { completion(true); });
    return true;
}

ui::ViewController* ApplicationRouter::topMostVisibleViewController() {
    return rootViewController_ ? ui::ViewController::topMostVisible(rootViewController_.data())
                               : nullptr;
}

} // namespace ferrolin::share
