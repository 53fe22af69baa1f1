// Builds the submission module of the app with all its collaborators: the pipeline over its
// own submission client on the version-2 service client, the media and add-link steps, the
// status alerts as result handler, the name check, the program's note colours and the membership
// client.
#pragma once

#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/SubmissionModuleController.h"

#include <memory>

namespace ferrolin {

class SubmissionModuleFactory {
public:
    static std::shared_ptr<SubmissionModuleController>
    make(std::weak_ptr<ApplicationRouterProtocol> router, SessionCache& session);
    /// The submit tab's screen over a new module, its landing client on the version-2 service
    /// client and the router's store; the screen hears of the module's uploads. The caller
    /// hands the module the navigation controller it puts the screen in.
    static std::shared_ptr<SubmissionLandingViewController>
    makeLanding(const std::shared_ptr<ApplicationRouterProtocol>& router, SessionCache& session);
};

} // namespace ferrolin
