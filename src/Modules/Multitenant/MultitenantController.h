// Leads a member of a multi-tenant app to the program to sign into: fetches the discovery flow
// that the service describes, shows its stages (the program finder), runs the member's
// lookups, lists the programs found, downloads the chosen program's branding images and hands
// the program to the login through the router. A member who is switching programs is signed
// out just before the hand-over, after the new program's images have arrived.
//
// It owns no views: every screen goes onto its navigation controller, which owns it (as do
// the finder screens); it holds neither that navigation controller nor the router.
#pragma once

#include "API/DiscoveryAPI.h"
#include "API/MultitenantAPI.h"
#include "Lib/LogoutReason.h"
#include "Models/Program.h"
#include "Models/ProgramsList.h"
#include "Models/ProgramsListAPIParams.h"
#include "Models/ZRLoginFlow.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Routing/ApplicationRouterProtocol.h"

#include <QMap>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class MultitenantStageViewController;
class SessionCache;

class MultitenantController : public std::enable_shared_from_this<MultitenantController> {
public:
    using SearchCompletion = std::function<void(const ProgramsList&)>;
    using SearchFailure = std::function<void(const ZRAPIError&)>;
    /// Downloads a program's branding images; receives the failure or nothing.
    using ApplyAssets =
        std::function<void(const Program&, std::function<void(std::exception_ptr)>)>;
    using Logout = std::function<void(LogoutReason)>;

    /// What the controller talks to: the two clients are the caller's (the router's), the
    /// session, the branding and the sign-out the app's by default.
    struct Services {
        std::shared_ptr<DiscoveryAPI> discoveryApi;
        std::shared_ptr<MultitenantAPI> multitenantApi;
        SessionCache* session = nullptr;
        ApplyAssets applyAssets;
        Logout logout;
    };

    MultitenantController(std::optional<ProgramsListAPIParams> storedParams, Services services);

    MultitenantNavigationController* navigationController() const { return navigationController_; }
    void setNavigationController(MultitenantNavigationController* navigation) {
        navigationController_ = navigation;
    }
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const {
        return applicationRouter_.lock();
    }
    void setApplicationRouter(const std::shared_ptr<ApplicationRouterProtocol>& router) {
        applicationRouter_ = router;
    }

    bool fromSwitchTeams() const { return fromSwitchTeams_; }
    const std::shared_ptr<ZRLoginFlow>& flow() const { return flow_; }
    const QMap<QString, QString>& inputsCache() const { return inputsCache_; }
    const std::optional<ProgramsListAPIParams>& storedParams() const { return storedParams_; }

    /// The stage screen just below the top of the stack, if that is one.
    MultitenantStageViewController* previousStage() const;

    /// Repeats the stored lookup when there is one, else starts the discovery flow.
    void start();
    void loadDiscoveryFlow();
    void loadProgramsList(const ProgramsListAPIParams& params);
    void search(const QString& query, const QString& inputName, const ZRButtonModel& button,
                SearchCompletion completion, SearchFailure failure);
    void select(const Program& program);
    void showStage(const QString& code);
    /// Pushes the screen of `stage`; nothing (and an error banner) for a type it cannot show.
    std::shared_ptr<MultitenantStageViewController>
    show(const std::shared_ptr<const ZRLoginFlowModel>& stage, bool animated);
    void back();
    void showOrganizationLookup();

private:
    void handlePrograms(const ProgramsList& programs, SearchCompletion completion,
                        std::function<void()> shortcutDone, SearchFailure failure);
    void showPrograms(const ProgramsList& programs, const SearchCompletion& completion,
                      bool animated);
    /// Hands `program` to the login; returns the failure, if any.
    std::exception_ptr handOver(const Program& program);
    void applyAssets(const Program& program, std::function<void(std::exception_ptr)> done);

    QPointer<MultitenantNavigationController> navigationController_;
    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    Services services_;
    bool fromSwitchTeams_ = false;
    std::shared_ptr<ZRLoginFlow> flow_;
    QMap<QString, QString> inputsCache_;
    std::optional<ProgramsListAPIParams> storedParams_;
};

} // namespace ferrolin
