// The composer: the screen on which a member writes one post. It shows whom the post goes to,
// the picked content or a note's colour, a title and a description, with Post and back in its
// navigation bar. It shows the shared view model and copies the member's typing and colour
// back into it; every decision it cannot take itself goes to the module controller.
//
// While a post is on its way the post control is disabled and a second Post is ignored, so a
// post never goes out twice.
#pragma once

#include "Modules/Submission/SubmissionColorSelectorView.h"
#include "Modules/Submission/SubmissionContentView.h"
#include "Modules/Submission/SubmissionSendToView.h"
#include "Modules/Submission/SubmissionTextView.h"
#include "Modules/Submission/SubmissionViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class ApplicationRouterProtocol;
class SubmissionModuleController;

class SubmissionViewController : public ui::ViewController, public SubmissionTextViewDelegate {
    Q_OBJECT
public:
    SubmissionViewController(std::weak_ptr<ApplicationRouterProtocol> router,
                             std::weak_ptr<SubmissionModuleController> moduleController);
    ~SubmissionViewController() override;

    const std::shared_ptr<SubmissionViewModel>& model() const { return model_; }
    /// A present model is shown at once; none leaves the screen as it is.
    void setModel(std::shared_ptr<SubmissionViewModel> model);
    /// Enables or disables the post control (the bar item) while a post is on its way.
    void togglePosting(bool enabled);

    SubmissionSendToView* sendToView() const { return sendToView_; }
    SubmissionContentView* contentView() const { return contentView_; }
    SubmissionContentLoadingView* loadingView() const { return loadingView_; }
    ui::View* loadingContainerView() const { return loadingContainer_; }
    SubmissionColorSelectorView* colorSelectorView() const { return colorSelectorView_; }
    SubmissionTextView* titleTextView() const { return titleTextView_; }
    SubmissionTextView* descriptionTextView() const { return descriptionTextView_; }
    ui::Button* postButton() const { return postButton_; }
    const std::shared_ptr<ui::BarButtonItem>& postBarButtonItem() const { return postItem_; }
    ui::ScrollView* scrollView() const { return scrollView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void postTapped();
    void backTapped();
    void submissionTextChanged(SubmissionTextView* textView) override;

private:
    void update(SubmissionViewModel& model);
    void captureUserTextInModel();
    void captureNoteCardColorInModel();
    void channelSelectorTapped();
    void changeContentTapped();
    void didSelectColor(const ui::IndexPath& indexPath);
    void layoutSections();
    void makePostButton();
    static void track(const char* event);

    std::weak_ptr<ApplicationRouterProtocol> router_;
    std::weak_ptr<SubmissionModuleController> moduleController_;
    std::shared_ptr<SubmissionViewModel> model_;
    QPointer<SubmissionSendToView> sendToView_;
    QPointer<SubmissionContentLoadingView> loadingView_;
    /// Sweeps a highlight across the loading card while the content is fetched.
    QPointer<ui::ShimmeringView> loadingContainer_;
    QPointer<SubmissionContentView> contentView_;
    QPointer<SubmissionColorSelectorView> colorSelectorView_;
    QPointer<SubmissionTextView> titleTextView_;
    QPointer<SubmissionTextView> descriptionTextView_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::Button> postButton_;
    std::shared_ptr<ui::BarButtonItem> postItem_;
    std::shared_ptr<ui::BarButtonItem> backItem_;
    double keyboardHeight_ = 0;
    foundation::NotificationCenter::ObserverToken keyboardShown_ = 0;
    foundation::NotificationCenter::ObserverToken keyboardHidden_ = 0;
};

} // namespace ferrolin
