// The extension's router: the one destination the submission module needs, submit, served two
// ways. With a completion it opens the composer (the module in extension mode) over the entry
// screen and calls the completion once it is on screen; with a link, while the composer is on
// top, it has the module load the link's preview into it. It builds that module on the first
// navigation that needs it and keeps it for the run. It holds the entry screen weakly: once the
// screen is gone, nothing navigates. Main thread only.
#pragma once

#include "Modules/Submission/SubmissionModuleController.h"
#include "Routing/ApplicationRouterProtocol.h"

#include <QPointer>

#include <memory>

namespace ferrolin {
class SessionCache;
}

namespace ferrolin::share {

class RootViewController;

class ApplicationRouter : public ApplicationRouterProtocol,
                          public std::enable_shared_from_this<ApplicationRouter> {
public:
    ApplicationRouter(RootViewController* rootViewController, SessionCache& session);

    RootViewController* rootViewController() const { return rootViewController_; }
    /// The module, built on first use over its own clients of the service.
    const std::shared_ptr<SubmissionModuleController>& submissionModuleController();
    /// Whether the module has been built.
    bool hasSubmissionModuleController() const { return bool(submissionModuleController_); }

    bool navigateWithDestination(qint64 destination,
                                 const std::optional<ApplicationRouterWireContext>& context,
                                 bool animated) override;
    /// The controller on top of the entry screen's presentations; none once the screen is gone.
    ui::ViewController* topMostVisibleViewController() override;
    ui::ViewController* tabBarControllerInApplicationHeirarchy() override { return nullptr; }
    ui::ViewController* contentViewControllerInApplicationHierarchy() override { return nullptr; }

private:
    QPointer<RootViewController> rootViewController_;
    SessionCache& session_;
    std::shared_ptr<SubmissionModuleController> submissionModuleController_;
};

} // namespace ferrolin::share
