// Builds the submission module of the app with all its collaborators: the pipeline over its
// own submission client on the version-2 service client, the media and add-link steps, the
// status alerts as result handler, the name check, the program's note colours and the membership
// client.
#pragma once

#include "Modules/Submission/SubmissionModuleController.h"

#include <memory>

namespace ferrolin {

class SubmissionModuleFactory {
public:
    static std::shared_ptr<SubmissionModuleController>
    make(std::weak_ptr<ApplicationRouterProtocol> router, SessionCache& session);
};

} // namespace ferrolin
