// The coordinator of the submission module: the one object through which the app opens the
// composer for a kind of post, and through which the composer reaches every step it needs:
// the media and add-link steps, link previews, channel selection, the question before a
// changed post is discarded, the submit sequence (membership refresh, privacy notice, name
// check) and the hand-over to the upload pipeline, whose stop, cancel and retry it forwards.
//
// Without a media controller it runs in extension mode: one link composer in a navigation
// controller of its own that stays open until the service has answered. Main thread only.
#pragma once

#include "API/ProgramMembershipAPI.h"
#include "API/SubmissionApiProtocol.h"
#include "Models/SubmissionSummaryContentState.h"
#include "Modules/Submission/SubmissionControllerProtocol.h"
#include "Modules/Submission/SubmissionError.h"
#include "Modules/Submission/SubmissionIdentityProtocol.h"
#include "Modules/Submission/SubmissionLinkController.h"
#include "Modules/Submission/SubmissionMediaController.h"
#include "Modules/Submission/SubmissionViewModel.h"
#include "Views/SubmissionResultHandler.h"
#include "platform/ui/NavigationController.h"

#include <QPointer>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ApplicationRouterProtocol;
class SessionCache;
class SubmissionViewController;

/// How the module closes the share extension.
class ShareExtensionCompletion {
public:
    virtual ~ShareExtensionCompletion() = default;
    virtual void completeExtension(bool success) = 0;
};

class SubmissionModuleController : public ui::NavigationControllerDelegate,
                                   public std::enable_shared_from_this<SubmissionModuleController> {
public:
    struct Constants {
        static constexpr const char* dontShowPrivacyModalKey = "dontShowPrivacyModalKey";
    };

    struct Collaborators {
        std::weak_ptr<ApplicationRouterProtocol> router;
        std::shared_ptr<SubmissionControllerProtocol> submissionController;
        std::shared_ptr<SubmissionApiProtocol> submissionApi;
        std::shared_ptr<SubmissionMediaControllerProtocol> mediaController;
        std::shared_ptr<SubmissionLinkProtocol> linkController;
        SubmissionResultHandler* resultHandler = nullptr;
        ShareExtensionCompletion* extensionCompletion = nullptr;
        std::shared_ptr<SubmissionIdentityProtocol> identityController;
        std::optional<QStringList> noteCardColors;
        std::shared_ptr<ProgramMembershipAPIProtocol> programMembershipAPI;
    };

    SubmissionModuleController(Collaborators collaborators, SessionCache& session);

    bool inExtension() const { return inExtension_; }
    const std::optional<QStringList>& noteCardColors() const { return c_.noteCardColors; }
    const std::shared_ptr<SubmissionViewModel>& submissionViewModel() const {
        return submissionViewModel_;
    }
    ui::NavigationController* navigationController() const { return navigationController_; }
    /// Hosts the composer there; the module becomes that navigation controller's delegate.
    void setNavigationController(ui::NavigationController* navigation);
    SubmissionResultHandler* resultHandler() const { return c_.resultHandler; }
    /// Who hears of every change of the uploads in progress; held weakly.
    void setSubmissionDelegate(std::weak_ptr<SubmissionControllerDelegate> delegate);

    void showPhotosView();
    void showVideoView();
    void showAddLinkView();
    void showAddNoteView();
    /// A link composer whose preview of `link` is fetched at once.
    void showLinkView(const QString& link);
    void showShareExtensionSubmissionView(ui::ViewController* over,
                                          std::function<void()> completion);

    void presentAddImagesModal();
    void presentAddVideoModal();
    void presentAddLinkModal();
    void showChannelsSelectionView();
    void checkAndDismissSubmissionView();
    void fetchLinkPreview(const QString& link, SubmissionViewController* composer);

    /// The full list of the member's posts in `state`, pushed on the module's stack through
    /// the router.
    void showSeeAllSummaryPosts(SubmissionSummaryContentState state);

    /// The submit sequence for the post being composed.
    void submitContent();
    void stopContentSubmission(const SubmissionContent& content);
    void cancelContentSubmission(const SubmissionContent& content);
    void retryContentSubmission(const SubmissionContent& content);

    void didShow(ui::NavigationController& navigation, ui::ViewController* controller,
                 bool animated) override;

private:
    void startPost(SubmissionContentType type);
    void showSubmissionView(const std::shared_ptr<SubmissionViewModel>& model);
    void dismissSubmissionView(bool success);
    SubmissionViewController* topComposer() const;
    /// The composer anywhere in the stack, also under a screen pushed over it.
    SubmissionViewController* composerInStack() const;
    /// What both pickers do with their answer: a cancel is counted, nothing picked closes a
    /// composer the member has not changed, and what was picked goes into the composer.
    void takePickedMedia(std::exception_ptr error, bool picked,
                         const std::function<void(SubmissionViewModel&)>& addToModel);
    void setChannelsOnSubmissionView(const std::optional<QList<Channel>>& channels);
    void presentPrivacyModal(ui::NavigationController* navigation,
                             std::function<void(PrivacyModalAction)> completion);
    bool shouldNotShowPrivacyModal() const;
    void performSubmissionAPICall();
    void performSubmissionApiCall(const SubmissionContent& content);
    void handleSequenceError(const std::exception_ptr& error,
                             QPointer<ui::NavigationController> navigation);
    void setPosting(bool posting);
    static void track(const char* event);

    Collaborators c_;
    SessionCache& session_;
    bool inExtension_;
    std::shared_ptr<SubmissionViewModel> submissionViewModel_;
    QPointer<ui::NavigationController> navigationController_;
    /// The screen the composer was pushed over; closing the composer goes back to it.
    QPointer<ui::ViewController> composerBase_;
    bool shouldPresentAddLinkModal_ = false;
    bool shouldPresentAddImagesModal_ = false;
    bool shouldPresentAddVideoModal_ = false;
    bool shouldDismissOnIdentityDenial_ = false;
    bool shouldPresentPrivacyModal_ = false;
    /// A submit sequence is under way: a second one is not started.
    bool submitting_ = false;
};

} // namespace ferrolin
