/*
 * Wires the submission module and, on request, the landing screen above it. makeLanding goes
 * through make, so both entry points share one set of collaborators, all working on the session
 * passed in. The screen needs the module to be built and the module needs the screen's delegate,
 * so that link is closed last.
 */
#include "Application/SubmissionModuleFactory.h"

#include "API/APIClientV2.h"
#include "API/ProfileAPI.h"
#include "API/SubmissionAPI.h"
#include "API/SubmissionLandingAPI.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Modules/Submission/SubmissionController.h"
#include "Modules/Submission/SubmissionIdentityController.h"
#include "Views/ZRStatusAlertController.h"

namespace ferrolin {

std::shared_ptr<SubmissionModuleController>
SubmissionModuleFactory::make(std::weak_ptr<ApplicationRouterProtocol> router,
                              SessionCache& session) {
    // One client serves both the submission controller and the module itself.
    const auto api = std::make_shared<SubmissionAPI>(APIClientV2::shared(), session);
    SubmissionModuleController::Collaborators collaborators;
    collaborators.router = std::move(router);
    collaborators.submissionController = std::make_shared<SubmissionController>(api, session);
    collaborators.submissionApi = api;
    collaborators.mediaController = std::make_shared<SubmissionMediaController>();
    collaborators.linkController = std::make_shared<SubmissionLinkController>();
    collaborators.resultHandler = &ZRStatusAlertController::shared();
    collaborators.identityController = std::make_shared<SubmissionIdentityController>(
        std::make_shared<ProfileAPI>(APIClientV2::shared(), session), session);
    // Copied at build time; without a program the collaborators keep their default colours, and a
    // later program change needs a new module.
    if (const std::optional<Program>& program = session.program())
        collaborators.noteCardColors = program->noteCardColors;
    collaborators.programMembershipAPI =
        std::make_shared<ProgramMembershipAPI>(APIClientV2::shared(), session);
    return std::make_shared<SubmissionModuleController>(std::move(collaborators), session);
}

std::shared_ptr<SubmissionLandingViewController>
SubmissionModuleFactory::makeLanding(const std::shared_ptr<ApplicationRouterProtocol>& router,
                                     SessionCache& session) {
    const std::shared_ptr<SubmissionModuleController> module = make(router, session);
    // The router's storage takes precedence, and the shared one steps in when the router supplies
    // none.
    Storage* const storage =
        ApplicationRouterProtocol::screenServicesOf(router.get()).clients.storage;
    auto landing = std::make_shared<SubmissionLandingController>(
        std::make_shared<SubmissionLandingAPI>(APIClientV2::shared(), session),
        storage ? *storage : Storage::shared(), session);
    auto screen = std::make_shared<SubmissionLandingViewController>(router, module, landing);
    // Possible only now, since the delegate belongs to the screen, which took the module in its
    // constructor.
    module->setSubmissionDelegate(screen->submissionDelegate());
    return screen;
}

} // namespace ferrolin
