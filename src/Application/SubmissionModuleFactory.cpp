#include "Application/SubmissionModuleFactory.h"

#include "API/APIClientV2.h"
#include "API/ProfileAPI.h"
#include "API/SubmissionAPI.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/SubmissionController.h"
#include "Modules/Submission/SubmissionIdentityController.h"
#include "Views/ZRStatusAlertController.h"

namespace ferrolin {

std::shared_ptr<SubmissionModuleController>
SubmissionModuleFactory::make(std::weak_ptr<ApplicationRouterProtocol> router,
                              SessionCache& session) {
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
    if (const std::optional<Program>& program = session.program())
        collaborators.noteCardColors = program->noteCardColors;
    collaborators.programMembershipAPI =
        std::make_shared<ProgramMembershipAPI>(APIClientV2::shared(), session);
    return std::make_shared<SubmissionModuleController>(std::move(collaborators), session);
}

} // namespace ferrolin
