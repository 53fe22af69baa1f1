/*
 * Runs the choice of a program: it discovers the flow of stages, shows a finder or a list on the
 * navigation controller, applies the chosen program's assets and hands over to login. Discovery
 * fills flow_, which later moves between stages read, so both ways of starting run it first.
 * Network callbacks hold the controller weakly and drop their result once it is gone, which
 * requires it to be owned by a shared_ptr. Spinner, assets screen and errors all go through the
 * navigation controller, which may be absent.
 */
#include "Modules/Multitenant/MultitenantController.h"

#include "Lib/SessionCache.h"
#include "Models/BrandingAssetsManager.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

namespace {

// Recovers the typed error by rethrowing the pointer, the only way to look inside an
// exception_ptr. A null pointer or an exception of another type becomes the unknown error.
ZRAPIError multitenantApiError(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ZRAPIError& thrown) {
        return thrown;
    } catch (...) {
    }
    return MultitenantAPI::unknownError();
}

// Both stages are served by the same finder screen; show refuses the others.
bool isShownByFinder(const ZRLoginFlowModel& stage) {
    return stage.stage == ZRLoginFlowStage::organizationLookup ||
           stage.stage == ZRLoginFlowStage::multitenantLanding;
}

} // namespace

MultitenantController::MultitenantController(std::optional<ProgramsListAPIParams> storedParams,
                                             Services services)
    : services_(std::move(services)), storedParams_(std::move(storedParams)) {
    // Services the caller left empty get the app's own implementations; those supplied are kept.
    // The session must be settled before it is read below.
    if (!services_.session)
        services_.session = &SessionCache::sharedInstance();
    if (!services_.applyAssets)
        services_.applyAssets = [](const Program& program,
                                   std::function<void(std::exception_ptr)> done) {
            BrandingAssetsManager::defaultManager().applyAssets(program, std::move(done));
        };
    if (!services_.logout) {
        services_.logout = [this](LogoutReason reason) {
            if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter())
                router->screenServices().signOut(reason);
        };
    }
    // Read once and kept, because handOver may sign the member out and must still report
    // afterwards that this was a switch of teams.
    fromSwitchTeams_ = services_.session->hasPersistedSession();
    // Seeds the inputs handed to each finder, so that the stored query is known there even though
    // no search has run yet.
    if (storedParams_)
        inputsCache_.insert(storedParams_->inputName, storedParams_->queryString);
}

// The screen below the top one, or null when there is none or it is not a stage screen. With a
// stack of two, index 2 - 2 = 0 is returned.
MultitenantStageViewController* MultitenantController::previousStage() const {
    if (!navigationController_)
        return nullptr;
    const auto& stack = navigationController_->viewControllers();
    if (stack.size() < 2)
        return nullptr;
    return dynamic_cast<MultitenantStageViewController*>(stack[stack.size() - 2].get());
}

void MultitenantController::start() {
    if (storedParams_)
        loadProgramsList(*storedParams_);
    else
        loadDiscoveryFlow();
}

void MultitenantController::loadDiscoveryFlow() {
    if (navigationController_)
        navigationController_->showSpinner();
    const std::weak_ptr<MultitenantController> weakSelf = weak_from_this();
    services_.discoveryApi->discover([weakSelf](const DiscoveryAPI::Result& result) {
        const std::shared_ptr<MultitenantController> self = weakSelf.lock();
        if (!self)
            return;
        if (self->navigationController_)
            self->navigationController_->hideSpinner();
        // A missing default stage and a failed request are gathered here, so that both end in the
        // same error with a retry of the whole discovery. A stage that show refuses is not among
        // them: show reports it itself, without a retry.
        std::exception_ptr failure;
        if (const auto* flow = std::get_if<std::shared_ptr<ZRLoginFlow>>(&result)) {
            self->flow_ = *flow;
            if (const auto stage = self->flow_->defaultStageModel())
                self->show(stage, false);
            else
                failure = std::make_exception_ptr(ZRAPIError(u"Default stage not found"_qs));
        } else {
            failure = std::make_exception_ptr(std::get<ZRAPIError>(result));
        }
        if (failure && self->navigationController_)
            self->navigationController_->showError(failure, [weakSelf] {
                if (const auto again = weakSelf.lock())
                    again->loadDiscoveryFlow();
            });
    });
}

// Repeats a stored lookup without asking the member. Discovery still runs first, since going back
// from the list needs flow_; its result does not influence the lookup, which uses the stored
// button and query.
void MultitenantController::loadProgramsList(const ProgramsListAPIParams& params) {
    if (navigationController_)
        navigationController_->showSpinner();
    const std::weak_ptr<MultitenantController> weakSelf = weak_from_this();
    // Shared by both requests, so a failure of either removes the spinner and offers the same way
    // on.
    const auto fail = [weakSelf](const ZRAPIError& error) {
        const std::shared_ptr<MultitenantController> self = weakSelf.lock();
        if (!self || !self->navigationController_)
            return;
        self->navigationController_->hideSpinner();
        // After a failed stored lookup the member starts from the discovery flow.
        self->navigationController_->showError(std::make_exception_ptr(error), [weakSelf] {
            if (const auto again = weakSelf.lock())
                again->loadDiscoveryFlow();
        });
    };
    services_.discoveryApi->discover([weakSelf, params, fail](const DiscoveryAPI::Result& result) {
        const std::shared_ptr<MultitenantController> self = weakSelf.lock();
        if (!self)
            return;
        if (const auto* error = std::get_if<ZRAPIError>(&result)) {
            fail(*error);
            return;
        }
        self->flow_ = std::get<std::shared_ptr<ZRLoginFlow>>(result);
        self->services_.multitenantApi->request<ProgramsList>(
            params.buttonModel, MultitenantAPI::Inputs{{params.inputName, params.queryString}},
            [weakSelf, fail](const std::optional<ProgramsList>& programs,
                             const std::optional<ZRAPIError>& error) {
                const std::shared_ptr<MultitenantController> self = weakSelf.lock();
                if (!self)
                    return;
                if (!programs) {
                    fail(error.value_or(MultitenantAPI::unknownError()));
                    return;
                }
                if (self->navigationController_)
                    self->navigationController_->hideSpinner();
                // No completion is passed, so the list is pushed, and without animation because it
                // opens the flow.
                self->showPrograms(*programs, nullptr, false);
            });
    });
}

// Looks programs up with the given button and reports through one of two callbacks. `failure` gets
// request errors, empty results and, for a single program, failed assets or a failed hand-over;
// `completion`, if set, receives the programs in place of a new list. If the controller is gone
// when the answer arrives, neither is called.
void MultitenantController::search(const QString& query, const QString& inputName,
                                   const ZRButtonModel& button, SearchCompletion completion,
                                   SearchFailure failure) {
    if (navigationController_)
        navigationController_->showSpinner();
    const std::weak_ptr<MultitenantController> weakSelf = weak_from_this();
    const QPointer<MultitenantNavigationController> navigation = navigationController_;
    const auto hideSpinner = [navigation] {
        if (navigation)
            navigation->hideSpinner();
    };
    services_.multitenantApi->request<ProgramsList>(
        button, MultitenantAPI::Inputs{{inputName, query}},
        [weakSelf, query, inputName, button, completion, failure, hideSpinner](
            const std::optional<ProgramsList>& programs, const std::optional<ZRAPIError>& error) {
            const std::shared_ptr<MultitenantController> self = weakSelf.lock();
            if (!self)
                return;
            if (!programs) {
                hideSpinner();
                failure(error.value_or(MultitenantAPI::unknownError()));
                return;
            }
            // The search is remembered once it found programs; a flow started from a stored
            // lookup keeps that one.
            const auto remember = [self, query, inputName, button] {
                // The cache is updated even when a stored lookup exists, so a finder opened later
                // gets the latest query, while the session keeps the stored one.
                self->inputsCache_.insert(inputName, query);
                if (!self->storedParams_)
                    self->services_.session->setProgramsListAPIParams(
                        ProgramsListAPIParams(button, inputName, query));
            };
            self->handlePrograms(*programs, completion, remember, failure);
            // This is the negation of the shortcut in handlePrograms, which hides the spinner
            // itself before showing the assets screen. One program for a signed-out member skips
            // this line; one program when switching teams, or three in either case, reaches it.
            if (!(programs->items.size() == 1 && !self->fromSwitchTeams_))
                hideSpinner();
        });
}

// Decides between the shortcut and the list. `remember` runs at different moments: for a list at
// once, for the shortcut only when the assets have been applied, so a lookup whose assets failed
// is not stored.
void MultitenantController::handlePrograms(const ProgramsList& programs,
                                           SearchCompletion completion,
                                           std::function<void()> remember, SearchFailure failure) {
    if (!navigationController_ || programs.items.isEmpty()) {
        failure(ZRAPIError(u"Cannot handle programs"_qs));
        return;
    }
    // A member switching teams gets the list even for one program, so that leaving the current
    // session stays their own choice.
    if (programs.items.size() == 1 && !fromSwitchTeams_) {
        // The single-program shortcut: straight to the program's login, without a list.
        navigationController_->hideSpinner();
        navigationController_->showAssetsDownloading();
        const Program program = programs.items.first();
        const std::weak_ptr<MultitenantController> weakSelf = weak_from_this();
        applyAssets(program, [weakSelf, program, remember, failure](std::exception_ptr error) {
            const std::shared_ptr<MultitenantController> self = weakSelf.lock();
            if (!self)
                return;
            if (!error) {
                remember();
                // The hand-over reports its failure by value, so it joins the asset error in one
                // variable and takes the same path below.
                error = self->handOver(program);
            }
            if (self->navigationController_)
                self->navigationController_->hideAssetsDownloading();
            // A failure takes the assets screen away, so that the member sees it on the finder
            // and can search again.
            if (error)
                failure(multitenantApiError(error));
        });
        return;
    }
    remember();
    showPrograms(programs, completion, true);
}

void MultitenantController::showPrograms(const ProgramsList& programs,
                                         const SearchCompletion& completion, bool animated) {
    // A caller waiting for programs gets them here and no list is pushed; this is how an existing
    // list can be refreshed instead of stacking a second one.
    if (completion) {
        completion(programs);
        return;
    }
    if (!navigationController_)
        return;
    auto list = std::make_shared<ProgramsListViewController>(
        ProgramsListViewModel(programs.items, fromSwitchTeams_, *services_.session),
        shared_from_this());
    list->setApplicationRouter(applicationRouter());
    navigationController_->pushViewController(list, animated);
}

void MultitenantController::applyAssets(const Program& program,
                                        std::function<void(std::exception_ptr)> done) {
    services_.applyAssets(program, std::move(done));
}

// Applies the assets of a program and then hands over to login. Without a navigation controller
// nothing starts. Unlike the shortcut, a failure is shown directly by the navigation controller,
// with a retry that runs the whole selection again.
void MultitenantController::select(const Program& program) {
    const QPointer<MultitenantNavigationController> navigation = navigationController_;
    if (!navigation)
        return;
    navigation->showAssetsDownloading();
    const std::weak_ptr<MultitenantController> weakSelf = weak_from_this();
    applyAssets(program, [weakSelf, navigation, program](std::exception_ptr error) {
        const std::shared_ptr<MultitenantController> self = weakSelf.lock();
        if (!self || !navigation)
            return;
        if (!error)
            error = self->handOver(program);
        // Runs after success as well as failure, and before the error is shown, so that the assets
        // screen does not stay on top.
        navigation->hideAssetsDownloading();
        if (error)
            navigation->showError(error, [weakSelf, program] {
                if (const auto again = weakSelf.lock())
                    again->select(program);
            });
    });
}

// Moves on to login and returns null, or returns an error without having changed anything. Both
// requirements are checked before the sign-out, so a missing router cannot cost the member their
// session.
std::exception_ptr MultitenantController::handOver(const Program& program) {
    const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter();
    if (!navigationController_ || !router)
        return std::make_exception_ptr(MultitenantAPI::unknownError());
    // The old session ends before login opens for the new program.
    if (fromSwitchTeams_)
        services_.logout(LogoutReason::switchToNewProgram);
    // Login receives the same navigation controller, shared, so it can carry on in the existing
    // stack.
    router->navigate(ApplicationRouterDestination::login,
                     ApplicationRouterTypedContext{
                         {ApplicationRouterContextKey::program, program},
                         {ApplicationRouterContextKey::navigationController,
                          navigationController_->shared_from_this()},
                         {ApplicationRouterContextKey::fromSwitchTeams, fromSwitchTeams_}},
                     false);
    return nullptr;
}

// Pushes a finder for the stage and returns it, or returns null for a missing or unsupported
// stage. Without a navigation controller the finder is still made and returned, just not pushed.
std::shared_ptr<MultitenantStageViewController>
MultitenantController::show(const std::shared_ptr<const ZRLoginFlowModel>& stage, bool animated) {
    if (!stage || !isShownByFinder(*stage)) {
        if (navigationController_)
            navigationController_->showError(
                std::make_exception_ptr(ZRAPIError(u"Unsupported multitenant stage type"_qs)));
        return nullptr;
    }
    auto finder =
        std::make_shared<ProgramsFinderViewController>(stage, shared_from_this(), inputsCache_);
    if (navigationController_)
        navigationController_->pushViewController(finder, animated);
    return finder;
}

// An unknown code, or a call before discovery has finished, is ignored silently.
void MultitenantController::showStage(const QString& code) {
    if (!flow_)
        return;
    const auto found = flow_->stages.find(code);
    if (found != flow_->stages.end())
        show(found->second, true);
}

// Pops when the lookup is directly below, otherwise opens it. With the lookup under the list the
// member returns to it; a list opened from a stored lookup has nothing below, so a lookup is
// pushed on top.
void MultitenantController::back() {
    MultitenantStageViewController* previous = previousStage();
    if (previous && previous->flow()->stage == ZRLoginFlowStage::organizationLookup) {
        navigationController_->popViewController(true);
        return;
    }
    showOrganizationLookup();
}

// Opens the lookup above a list so that a new search updates that list. It does nothing unless
// discovery has supplied such a stage and a list is the top screen.
void MultitenantController::showOrganizationLookup() {
    if (!flow_ || !navigationController_)
        return;
    const std::shared_ptr<const ZRLoginFlowModel> stage =
        flow_->stageModel(ZRLoginFlowStage::organizationLookup);
    if (!stage)
        return;
    // Taken before the push, because afterwards the finder is the top screen.
    const std::shared_ptr<ui::ViewController> top =
        navigationController_->viewControllers().empty()
            ? nullptr
            : navigationController_->viewControllers().back();
    const auto list = std::dynamic_pointer_cast<ProgramsListViewController>(top);
    if (!list)
        return;
    const auto finder = std::dynamic_pointer_cast<ProgramsFinderViewController>(show(stage, true));
    if (!finder)
        return;
    const std::shared_ptr<MultitenantController> self = shared_from_this();
    // With this completion set, found programs come back here: the finder is popped and the list
    // below takes the new items.
    finder->setCompletion([self, list](const ProgramsList& programs) {
        if (self->navigationController_)
            self->navigationController_->popViewController(true);
        // The list is refreshed once the pop has started.
        foundation::DispatchQueue::main().async([self, list, programs] {
            list->setModel(ProgramsListViewModel(programs.items, self->fromSwitchTeams_,
                                                 *self->services_.session));
        });
    });
}

} // namespace ferrolin
