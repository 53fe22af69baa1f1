/*
 * Leads a post from the first tap to its hand-over for sending: it opens the composer, runs the
 * picker, link and channel steps, and takes the finished content through the privacy notice and
 * the identity check. A shared SubmissionViewModel carries the content; a step changes it and
 * hands it to the composer again with setModel(). Steps that must wait for a screen leave a flag
 * that didShow() picks up, so setNavigationController() has to come before a post is started. The
 * same class serves the share extension, where leaving goes through extensionCompletion instead of
 * the navigation stack.
 */
#include "Modules/Submission/SubmissionModuleController.h"

#include "Extensions/Localizable.h"
#include "Extensions/MediaUtilities.h"
#include "Extensions/V272.h"
#include "Extensions/V350.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/AlertController.h"

namespace ferrolin {

// A module built without a mediaController counts as running in the extension. The test reads c_
// because collaborators has been moved from by then, so c_ has to be declared ahead of
// inExtension_ in the class: members are initialised in declaration order.
SubmissionModuleController::SubmissionModuleController(Collaborators collaborators,
                                                       SessionCache& session)
    : c_(std::move(collaborators)), session_(session), inExtension_(!c_.mediaController) {}

// Becoming the delegate is what brings the didShow() calls that the pending flags depend on.
// shared_from_this() needs the module to be held by a shared_ptr already, so this cannot be called
// from the constructor.
void SubmissionModuleController::setNavigationController(ui::NavigationController* navigation) {
    navigationController_ = navigation;
    if (navigation)
        navigation->setDelegate(shared_from_this());
}

void SubmissionModuleController::setSubmissionDelegate(
    std::weak_ptr<SubmissionControllerDelegate> delegate) {
    if (c_.submissionController)
        c_.submissionController->setDelegate(std::move(delegate));
}

void SubmissionModuleController::showSeeAllSummaryPosts(SubmissionSummaryContentState state) {
    const auto router = c_.router.lock();
    if (!router || !navigationController_)
        return;
    router->navigate(
        ApplicationRouterDestination::submissions,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::navigationController,
                                       navigationController_->shared_from_this()},
                                      {ApplicationRouterContextKey::submissionState, state}},
        true);
}

void SubmissionModuleController::track(const char* event) {
    ZRAnalytics::shared()->track(QString::fromLatin1(event));
}

// Starting a post --------------------------------------------------------------------------

void SubmissionModuleController::startPost(SubmissionContentType type) {
    submissionViewModel_ = std::make_shared<SubmissionViewModel>(type, false, false);
    // The three flags are assigned together, so a leftover from an earlier start cannot open the
    // wrong sheet: a video start leaves just the video flag true, and a note leaves all three
    // false. They are set before the push because didShow() reads them once the composer is on
    // screen.
    shouldPresentAddImagesModal_ = type == SubmissionContentType::image;
    shouldPresentAddVideoModal_ = type == SubmissionContentType::video;
    shouldPresentAddLinkModal_ = type == SubmissionContentType::link;
    showSubmissionView(submissionViewModel_);
}

void SubmissionModuleController::showPhotosView() {
    startPost(SubmissionContentType::image);
}
void SubmissionModuleController::showVideoView() {
    startPost(SubmissionContentType::video);
}
void SubmissionModuleController::showAddLinkView() {
    startPost(SubmissionContentType::link);
}
void SubmissionModuleController::showAddNoteView() {
    startPost(SubmissionContentType::note);
}

void SubmissionModuleController::showLinkView(const QString& link) {
    submissionViewModel_ =
        std::make_shared<SubmissionViewModel>(SubmissionContentType::link, true, false);
    // The composer is pushed first because topComposer() looks for it on top of the stack. No
    // add-link flag is set here, as the link is already known and the preview can be fetched at
    // once.
    showSubmissionView(submissionViewModel_);
    if (SubmissionViewController* composer = topComposer())
        fetchLinkPreview(link, composer);
}

void SubmissionModuleController::showSubmissionView(
    const std::shared_ptr<SubmissionViewModel>& model) {
    if (!c_.router.lock() || !navigationController_)
        return;
    auto composer = std::make_shared<SubmissionViewController>(c_.router, weak_from_this());
    composer->setModel(model);
    composer->setHidesBottomBarWhenPushed(true);
    // Recorded before the push, while the screen underneath is still on top;
    // dismissSubmissionView() pops back to it. Taken after the push it would name the composer
    // itself.
    composerBase_ = navigationController_->topViewController();
    navigationController_->pushViewController(composer, true);
}

void SubmissionModuleController::showShareExtensionSubmissionView(
    ui::ViewController* over, std::function<void()> completion) {
    // Needs the extension set-up, a live router and a presenter; otherwise it returns without
    // calling completion. The composer gets a navigation controller of its own, so later steps
    // find it through navigationController_ as they do in the app.
    if (!inExtension_ || !c_.router.lock() || !over)
        return;
    submissionViewModel_ =
        std::make_shared<SubmissionViewModel>(SubmissionContentType::link, true, true);
    auto composer = std::make_shared<SubmissionViewController>(c_.router, weak_from_this());
    composer->setModel(submissionViewModel_);
    auto navigation = std::make_shared<ui::NavigationController>(composer);
    setNavigationController(navigation.get());
    over->present(navigation, true, std::move(completion));
}

void SubmissionModuleController::didShow(ui::NavigationController& navigation, ui::ViewController*,
                                         bool) {
    // At most one pending step runs per call, in this order. Each flag is cleared before its step
    // starts, so coming back from the channels screen does not open a sheet again. The order also
    // matters for the link step: presentAddLinkModal() sets its flag again when no composer is on
    // top, and clearing it afterwards would lose that request.
    if (std::exchange(shouldPresentAddLinkModal_, false)) {
        presentAddLinkModal();
    } else if (std::exchange(shouldPresentAddImagesModal_, false)) {
        presentAddImagesModal();
    } else if (std::exchange(shouldPresentAddVideoModal_, false)) {
        presentAddVideoModal();
    } else if (std::exchange(shouldDismissOnIdentityDenial_, false)) {
        checkAndDismissSubmissionView();
    } else if (std::exchange(shouldPresentPrivacyModal_, false)) {
        // This is the notice put off by handleSequenceError() because another screen was on top.
        // The submit chain has ended by then, so the answer is handled here: cancel goes to the
        // leaving check, the other two go on to send the post.
        const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
        presentPrivacyModal(&navigation, [weak](PrivacyModalAction action) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (action == PrivacyModalAction::cancel) {
                self->checkAndDismissSubmissionView();
                return;
            }
            if (action == PrivacyModalAction::dontShowAgain)
                Persister::shared().setBool(
                    true, QString::fromLatin1(Constants::dontShowPrivacyModalKey));
            self->performSubmissionAPICall();
        });
    }
}

// Null when another screen, such as the channels list, covers the composer; callers use that to
// tell whether the composer is the current screen.
SubmissionViewController* SubmissionModuleController::topComposer() const {
    return navigationController_
               ? dynamic_cast<SubmissionViewController*>(navigationController_->topViewController())
               : nullptr;
}

// Finds the composer even when another screen lies over it, which setPosting() and
// setChannelsOnSubmissionView() need. It returns the first match in the order of the stack.
SubmissionViewController* SubmissionModuleController::composerInStack() const {
    if (!navigationController_)
        return nullptr;
    for (const auto& controller : navigationController_->viewControllers())
        if (auto* composer = dynamic_cast<SubmissionViewController*>(controller.get()))
            return composer;
    return nullptr;
}

// Media and link steps ---------------------------------------------------------------------

void SubmissionModuleController::presentAddImagesModal() {
    const auto router = c_.router.lock();
    ui::ViewController* tabBar =
        router ? router->tabBarControllerInApplicationHeirarchy() : nullptr;
    if (!tabBar || !c_.mediaController)
        return;
    // Weak because SubmissionMediaController keeps its completion after calling it; a strong
    // capture would keep this module alive for as long as that controller holds the completion.
    // The inner lambda may capture by reference, since takePickedMedia() calls it before returning
    // and does not store it.
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    c_.mediaController->selectImage(tabBar, [weak](const std::optional<ui::Image>& image,
                                                   const std::optional<QString>& fileName,
                                                   std::exception_ptr error) {
        if (const auto self = weak.lock())
            self->takePickedMedia(error, image.has_value(), [&](SubmissionViewModel& model) {
                model.mutateForImage(image, fileName);
            });
    });
}

void SubmissionModuleController::presentAddVideoModal() {
    const auto router = c_.router.lock();
    ui::ViewController* tabBar =
        router ? router->tabBarControllerInApplicationHeirarchy() : nullptr;
    if (!tabBar || !c_.mediaController)
        return;
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    // Whether a video counts as picked follows the preview, not the url: a report without a
    // preview takes the nothing-picked path in takePickedMedia().
    c_.mediaController->selectVideo(
        tabBar, [weak](const std::optional<QUrl>& url, const std::optional<ui::Image>& preview,
                       const std::optional<QString>& fileName, std::exception_ptr error) {
            if (const auto self = weak.lock())
                self->takePickedMedia(error, preview.has_value(), [&](SubmissionViewModel& model) {
                    model.mutateForVideo(url, preview, fileName);
                });
        });
}

void SubmissionModuleController::takePickedMedia(
    std::exception_ptr error, bool picked,
    const std::function<void(SubmissionViewModel&)>& addToModel) {
    // The cancel is tracked before the composer is looked up, so it is counted even when the
    // composer is no longer on top.
    if (async::errorAs<SubmissionMediaError>(error))
        track("Submit:Cancel:tap");
    SubmissionViewController* composer = topComposer();
    if (!composer)
        return;
    // Nothing was picked. An untouched post is closed along with the picker, so the member does
    // not land on an empty composer; a post that has been changed stays open with its content.
    if (!picked) {
        if (submissionViewModel_ && !submissionViewModel_->mutated())
            dismissSubmissionView(false);
        return;
    }
    // The model is changed first and then handed over again, which is how the composer learns of
    // the new content.
    addToModel(*submissionViewModel_);
    composer->setModel(submissionViewModel_);
}

void SubmissionModuleController::presentAddLinkModal() {
    if (!navigationController_)
        return;
    SubmissionViewController* composer = topComposer();
    // The sheet belongs over the composer. If another screen is on top, the flag is set again and
    // the next didShow() makes a new attempt.
    if (!composer) {
        shouldPresentAddLinkModal_ = true;
        return;
    }
    if (!c_.linkController)
        return;
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    // The composer may be gone by the time the sheet answers; the QPointer then turns null and the
    // link is dropped without a request.
    QPointer<SubmissionViewController> bound = composer;
    c_.linkController->presentAddLink(
        navigationController_, [weak, bound](const std::optional<QString>& link,
                                             std::optional<SubmissionLinkError> error) {
            const auto self = weak.lock();
            if (!self)
                return;
            if (error == SubmissionLinkError::userCancelled)
                track("Submit:Cancel:tap");
            // The loading state reaches the composer before the request starts, so it is in place
            // while the preview is fetched and a fast answer cannot be overwritten by it.
            if (link && bound && self->submissionViewModel_) {
                self->submissionViewModel_->mutateForLoading();
                bound->setModel(self->submissionViewModel_);
                self->fetchLinkPreview(*link, bound);
                return;
            }
            // No link came back. As with the media picker, an untouched post is closed and a
            // changed one stays open.
            if (!link && self->submissionViewModel_ && !self->submissionViewModel_->mutated())
                self->dismissSubmissionView(false);
        });
}

void SubmissionModuleController::fetchLinkPreview(const QString& link,
                                                  SubmissionViewController* composer) {
    // Held weakly: the module owns the client whose task holds this completion, so a strong
    // hold would keep the module and its client alive through each other for as long as the
    // request is under way, with nothing else holding either.
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    QPointer<SubmissionViewController> bound = composer;
    c_.submissionApi->getPreviewForUrl(
        link, [weak, bound](const std::optional<ZRShareExtLinkPreviewModel>& preview,
                            const std::optional<ZRAPIError>& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            // The preview goes into the model even if the composer that asked for it has gone;
            // just the setModel() call depends on that composer.
            if (preview) {
                if (self->submissionViewModel_)
                    self->submissionViewModel_->mutateForLinkPreview(*preview);
                if (bound)
                    bound->setModel(self->submissionViewModel_);
                track("Submit:LoadLinkPreview:success");
                return;
            }
            if (self->c_.resultHandler)
                self->c_.resultHandler->showSubmissionError(error);
            // In the app the failed link is thrown away with its model. The composer has to be
            // given the new model, as it would otherwise go on showing the old one, and the
            // add-link sheet then opens again. In the extension the model stays as it is and the
            // member sees the error.
            if (!self->inExtension_) {
                // An empty link post takes the member back to the add-link step.
                self->submissionViewModel_ = std::make_shared<SubmissionViewModel>(
                    SubmissionContentType::link, false, false);
                if (bound)
                    bound->setModel(self->submissionViewModel_);
                self->presentAddLinkModal();
            }
            track("Submit:LoadLinkPreview:failure");
        });
}

// Channels and leaving ---------------------------------------------------------------------

void SubmissionModuleController::showChannelsSelectionView() {
    // A composer on top also proves that navigationController_ is set, which the push below relies
    // on. A second tap while the channels screen is on top finds no composer and returns.
    if (!topComposer())
        return;
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    auto channels = std::make_shared<SubmissionChannelsViewController>(
        submissionViewModel_ ? submissionViewModel_->selectedChannels : std::nullopt,
        [weak](const std::optional<QList<Channel>>& chosen) {
            if (const auto self = weak.lock())
                self->setChannelsOnSubmissionView(chosen);
        });
    navigationController_->pushViewController(channels, true);
}

void SubmissionModuleController::setChannelsOnSubmissionView(
    const std::optional<QList<Channel>>& channels) {
    // Looks through the whole stack because the channels screen may still lie over the composer
    // when it reports. A missing list leaves the selection as it was, whereas an empty list is a
    // value and replaces it.
    SubmissionViewController* composer = composerInStack();
    if (!channels || !composer || !submissionViewModel_)
        return;
    submissionViewModel_->selectedChannels = channels;
    composer->setModel(submissionViewModel_);
}

void SubmissionModuleController::checkAndDismissSubmissionView() {
    if (!submissionViewModel_ || !navigationController_)
        return;
    // A post without changes is closed without a question. Otherwise the alert decides: its cancel
    // button has no handler and so leaves the composer as it is, and the discard button calls
    // dismissSubmissionView(false).
    if (!submissionViewModel_->mutated()) {
        dismissSubmissionView(false);
        return;
    }
    auto alert = std::make_shared<ui::AlertController>(
        V272::userSubmittedAlertDeleteConfirmationTitle(),
        V272::userSubmittedAlertDeleteConfirmationMessage(), ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertCancel(),
                                                       ui::AlertAction::Style::Cancel));
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    alert->addAction(std::make_shared<ui::AlertAction>(V350::submissionDiscardPost(),
                                                       ui::AlertAction::Style::Default, [weak] {
                                                           if (const auto self = weak.lock())
                                                               self->dismissSubmissionView(false);
                                                       }));
    navigationController_->present(alert, true);
}

void SubmissionModuleController::dismissSubmissionView(bool success) {
    // A post that is not sent needs its video no more (a sent one is the pipeline's to remove).
    if (!success && submissionViewModel_)
        MediaUtilities::removeVideoCopy(submissionViewModel_->videoPath);
    // The extension has no earlier screen to return to; completeExtension() receives the outcome
    // and the navigation stack is left alone.
    if (inExtension_) {
        if (c_.extensionCompletion)
            c_.extensionCompletion->completeExtension(success);
        return;
    }
    if (!navigationController_)
        return;
    // Back to the screen the composer was opened over (the submit tab's own screen).
    const auto& stack = navigationController_->viewControllers();
    // The remembered screen may have been destroyed, which nulls the pointer, or taken off the
    // stack since the composer was opened. Popping to it is tried just when it is still there;
    // otherwise the stack goes back to its root.
    const bool baseInStack =
        composerBase_ && std::any_of(stack.begin(), stack.end(), [this](const auto& controller) {
            return controller.get() == composerBase_.data();
        });
    if (baseInStack)
        navigationController_->popToViewController(composerBase_, true);
    else
        navigationController_->popToRootViewController(true);
}

// The submit sequence ----------------------------------------------------------------------

bool SubmissionModuleController::shouldNotShowPrivacyModal() const {
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    // One true condition is enough to skip the notice. With a private profile, no stored "don't
    // show" choice and no membership, the three parts are false, false and false, so the notice is
    // shown. With no profile loaded the first part is true and the notice is skipped.
    return !session_.profile() || !session_.profile()->privateProfile ||
           Persister::shared().boolean(QString::fromLatin1(Constants::dontShowPrivacyModalKey)) ||
           (membership && membership->hidePrivateProfileWarning);
}

// The composer's argument is the opposite of this one: setPosting(true) calls
// togglePosting(false), which stops it taking posts, and setPosting(false) opens it again.
void SubmissionModuleController::setPosting(bool posting) {
    submitting_ = posting;
    // A refusal on the name screen or a notice deferred past another screen ends the sequence
    // while that screen is on top: the composer under it must take posts again all the same.
    if (SubmissionViewController* composer = composerInStack())
        composer->togglePosting(!posting);
}

void SubmissionModuleController::submitContent() {
    // submitting_ is set before the first asynchronous step, so a second tap during the membership
    // refresh or a notice returns here instead of starting a second chain.
    if (!navigationController_ || submitting_)
        return;
    QPointer<ui::NavigationController> navigation = navigationController_;
    setPosting(true);
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();

    async::Promise<void> membership = async::Promise<void>::value();
    const std::optional<ProgramMembership>& stored = session_.programMembership();
    // If the stored membership already hides the warning, a refresh could not change the decision,
    // so the chain starts from the fulfilled promise. Otherwise the check waits for the refresh.
    // The result passed to the callback is ignored, because shouldNotShowPrivacyModal() reads
    // session_ again afterwards.
    if (!(stored && stored->hidePrivateProfileWarning) && c_.programMembershipAPI) {
        auto [refreshed, resolver] = async::Promise<void>::pending();
        // A failed refresh does not stop the post.
        c_.programMembershipAPI->getCurrentMembership(
            [resolver = resolver](const ProgramMembershipAPIProtocol::Result&) mutable {
                resolver.fulfill();
            });
        membership = refreshed;
    }
    // The order is privacy notice, identity, send. A rejection in one step skips those after it
    // and goes to handleSequenceError(), which also releases the posting state.
    membership
        .then([weak, navigation] {
            const auto self = weak.lock();
            if (!self || !navigation)
                throw SubmissionError::landingNotFound;
            if (self->shouldNotShowPrivacyModal())
                return async::Promise<void>::value();
            // The notice is presented just over the composer. With another screen on top the chain
            // stops with this error; handleSequenceError() pops that screen and didShow() presents
            // the notice afterwards.
            if (!dynamic_cast<SubmissionViewController*>(navigation->topViewController()))
                return async::Promise<void>::rejected(SubmissionError::privacyCheckOnIdentityView);
            auto [answered, resolver] = async::Promise<void>::pending();
            // The chain waits on the returned promise until a button is tapped. The capture is
            // written resolver = resolver because a structured binding cannot be captured by name
            // before C++20.
            self->presentPrivacyModal(
                navigation, [resolver = resolver](PrivacyModalAction action) mutable {
                    if (action == PrivacyModalAction::cancel) {
                        resolver.reject(SubmissionError::userCanceledPrivateSubmission);
                        return;
                    }
                    if (action == PrivacyModalAction::dontShowAgain)
                        Persister::shared().setBool(
                            true, QString::fromLatin1(Constants::dontShowPrivacyModalKey));
                    resolver.fulfill();
                });
            return answered;
        })
        .then([weak] {
            // The extension, and a module without an identityController, pass straight on to
            // sending. A module that has gone passes too, but the next step then finds no self and
            // sends nothing.
            const auto self = weak.lock();
            if (!self || self->inExtension_ || !self->c_.identityController ||
                !self->navigationController_)
                return async::Promise<void>::value();
            auto [confirmed, resolver] = async::Promise<void>::pending();
            self->c_.identityController->confirmIdentity(
                self->navigationController_, [resolver = resolver](bool ok) mutable {
                    if (ok)
                        resolver.fulfill();
                    else
                        resolver.reject(SubmissionError::userCanceledIdentity);
                });
            return confirmed;
        })
        .map([weak] {
            if (const auto self = weak.lock())
                self->performSubmissionAPICall();
        })
        .catchError(
            [weak, navigation](const std::exception_ptr& error) {
                if (const auto self = weak.lock())
                    self->handleSequenceError(error, navigation);
            },
            async::CatchPolicy::allErrors);
}

void SubmissionModuleController::handleSequenceError(
    const std::exception_ptr& error, QPointer<ui::NavigationController> navigation) {
    // Comes before the branches so that the composer takes posts again whatever the refusal was,
    // including those where the member stays on it.
    setPosting(false);
    const std::optional<SubmissionError> refusal = async::errorAs<SubmissionError>(error);
    if (refusal == SubmissionError::userCanceledPrivateSubmission) {
        checkAndDismissSubmissionView();
    } else if (refusal == SubmissionError::privacyCheckOnIdentityView) {
        // The flag has to be in place before the pop, since it is the didShow() for the uncovered
        // composer that acts on it. The identity refusal below works the same way, with the
        // leaving check as its follow-up.
        shouldPresentPrivacyModal_ = true;
        if (navigation)
            navigation->popViewController(true);
    } else if (refusal == SubmissionError::userCanceledIdentity) {
        shouldDismissOnIdentityDenial_ = true;
        if (navigation)
            navigation->popViewController(true);
    } else if (c_.resultHandler) {
        // Other failures end here, among them landingNotFound. An error that is not a ZRAPIError
        // is still reported, without API details.
        c_.resultHandler->showSubmissionError(async::errorAs<ZRAPIError>(error));
    }
}

// Navigation must not be null. Both callers see to that: didShow() passes the address of a
// reference, and submitContent() checks its pointer first.
void SubmissionModuleController::presentPrivacyModal(
    ui::NavigationController* navigation, std::function<void(PrivacyModalAction)> completion) {
    auto alert = std::make_shared<ui::AlertController>(V350::submissionPrivateProfileAlertTitle(),
                                                       V350::submissionPrivateProfileAlertBody(),
                                                       ui::AlertController::Style::Alert);
    // Builds the handler for one button: answer(PrivacyModalAction::proceed) returns a function
    // without arguments that calls completion with proceed. The three buttons thus share one
    // completion, and each handler holds its own copy of it.
    const auto answer = [completion](PrivacyModalAction action) {
        return [completion, action] { completion(action); };
    };
    alert->addAction(std::make_shared<ui::AlertAction>(
        V350::submissionPrivateProfileAlertDontShowTitle(), ui::AlertAction::Style::Default,
        answer(PrivacyModalAction::dontShowAgain)));
    alert->addAction(std::make_shared<ui::AlertAction>(
        V350::submissionPrivateProfileAlertProceedTitle(), ui::AlertAction::Style::Default,
        answer(PrivacyModalAction::proceed)));
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertCancel(),
                                                       ui::AlertAction::Style::Cancel,
                                                       answer(PrivacyModalAction::cancel)));
    navigation->present(alert, true);
}

void SubmissionModuleController::performSubmissionAPICall() {
    const std::optional<SubmissionContent> content =
        submissionViewModel_ ? submissionViewModel_->makeContent() : std::nullopt;
    // A model that yields no content ends the sequence quietly; the composer is unlocked so the
    // member can go on editing.
    if (!content) {
        setPosting(false);
        return;
    }
    // The two names differ just in the case of "API": this method builds the content from the
    // model, the other sends content that is already built and is also the entry for retries.
    performSubmissionApiCall(*content);
}

void SubmissionModuleController::performSubmissionApiCall(const SubmissionContent& content) {
    const std::weak_ptr<SubmissionModuleController> weak = weak_from_this();
    // The type is copied into the completion because content is a reference and may be gone when
    // the answer arrives.
    c_.submissionController->submitContent(
        content, [weak, type = content.type](const std::optional<ZRAPIError>& error) {
            const auto self = weak.lock();
            if (!self)
                return;
            // In the extension this ends the lock taken in submitContent(), which has held while
            // the post was being sent.
            self->submitting_ = false;
            if (error) {
                if (self->c_.resultHandler)
                    self->c_.resultHandler->showSubmissionError(error);
                // Unlocks the composer for another try. In the app it has usually been closed by
                // now, and topComposer() then gives null.
                if (SubmissionViewController* composer = self->topComposer())
                    composer->togglePosting(true);
                track("Submit:error");
                if (type == SubmissionContentType::video)
                    track("Submit:AddVideo:SelectVideo:error");
                return;
            }
            if (self->c_.resultHandler)
                self->c_.resultHandler->showSubmissionSuccess();
            // The extension closes after success, so a failed post leaves its composer open. The
            // app's composer was closed when the post was handed over.
            if (self->inExtension_)
                self->dismissSubmissionView(true);
            track("Submit:success");
        });
    // The extension's composer stays on screen, locked, until the completion above either unlocks
    // it or closes the extension.
    if (inExtension_) {
        if (SubmissionViewController* composer = topComposer())
            composer->togglePosting(false);
        return;
    }
    // In the app the post uploads in the background; the composer closes at once.
    submitting_ = false;
    // True means that the content has been handed over, not that the upload has succeeded. It
    // keeps dismissSubmissionView() from removing the video copy that the upload still needs.
    // submitting_ is cleared just before, so another post can be started while this one uploads.
    dismissSubmissionView(true);
}

void SubmissionModuleController::stopContentSubmission(const SubmissionContent& content) {
    c_.submissionController->stopUploading(content);
}

void SubmissionModuleController::cancelContentSubmission(const SubmissionContent& content) {
    c_.submissionController->cancelSubmission(content);
}

void SubmissionModuleController::retryContentSubmission(const SubmissionContent& content) {
    // The content was built earlier, so a retry needs no model and does not repeat the privacy
    // notice or the identity step.
    performSubmissionApiCall(content);
}

} // namespace ferrolin
