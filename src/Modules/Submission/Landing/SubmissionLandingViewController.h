// The submit tab's screen. Top to bottom in one scrolling column: the header (the program's
// splash under a gradient in its secondary colour, and the statistics panel in its loading,
// normal or empty state), the four buttons that start an image, video, link or note post, and
// the short lists: the uploads in progress (hidden while there are none), Your Posts, and In
// Review, Scheduled and Archived while they hold posts. The top corners of the first list shown
// are rounded.
//
// It shows what its landing controller hands it and the uploads the submission module's
// pipeline tells it of; it asks the service for nothing itself. Its add buttons, the lists'
// "See All" and the upload rows' stop, cancel and retry go to the submission module; a tapped
// post opens through the router. Pull to refresh puts the panel and the lists back into their
// loading states and loads again; selecting the tab loads again without that.
#pragma once

#include "Controllers/Submission/SubmissionLandingController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Models/SubmissionContent.h"
#include "Modules/Submission/Landing/SubmissionLandingAnalyticsEvent.h"
#include "Modules/Submission/SubmissionControllerProtocol.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/GradientView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace ui {
class ImageView;
class Label;
class ScrollView;
class ShimmeringView;
class StackView;
class View;
} // namespace ui

namespace ferrolin {

class ContentShortListActionsController;
class SubmissionModuleController;

class SubmissionLandingViewController : public ui::ViewController,
                                        public TabContentProtocol,
                                        public SubmissionLandingViewProtocol {
    Q_OBJECT
public:
    using AnalyticsEvent = SubmissionLandingAnalyticsEvent;
    static constexpr double firstListCornerRadius = 12;

    SubmissionLandingViewController(std::shared_ptr<ApplicationRouterProtocol> router,
                                    std::shared_ptr<SubmissionModuleController> moduleController,
                                    std::shared_ptr<SubmissionLandingController> landingController);
    ~SubmissionLandingViewController() override;

    SubmissionModuleController& moduleController() const { return *moduleController_; }
    SubmissionLandingController& landingController() const { return *landingController_; }
    ContentShortListActionsController* cardHandler() const { return cardHandler_.get(); }
    /// What the submission pipeline tells of its uploads; the screen hands it over itself.
    std::shared_ptr<SubmissionControllerDelegate> submissionDelegate() const;

    ui::ScrollView* scrollView() const { return scrollView_; }
    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    GradientView* gradientOverlayView() const { return gradientOverlayView_; }
    ui::ImageView* postsCountBackgroundImageView() const { return postsCountBackgroundImageView_; }
    ui::StackView* statisticsStackView() const { return statisticsStackView_; }
    ui::View* loadingStateContainerView() const { return loadingStateContainerView_; }
    ui::View* normalStateContainerView() const { return normalStateContainerView_; }
    ui::Label* postsCountLabel() const { return postsCountLabel_; }
    ui::Label* postsLabel() const { return postsLabel_; }
    ui::View* emptyStateContainerView() const { return emptyStateContainerView_; }
    ui::Label* emptyTitleLabel() const { return emptyTitleLabel_; }
    ui::Label* emptyDescriptionLabel() const { return emptyDescriptionLabel_; }
    ui::Label* imageButtonLabel() const { return imageButtonLabel_; }
    ui::Label* videoButtonLabel() const { return videoButtonLabel_; }
    ui::Label* linkButtonLabel() const { return linkButtonLabel_; }
    ui::Label* noteButtonLabel() const { return noteButtonLabel_; }
    ui::ImageView* moreContentImageView() const { return moreContentImageView_; }
    ui::Button* imageButton() const { return imageButton_; }
    ui::Button* videoButton() const { return videoButton_; }
    ui::Button* linkButton() const { return linkButton_; }
    ui::Button* noteButton() const { return noteButton_; }
    ui::StackView* shortListsContainerStackView() const { return shortListsContainerStackView_; }
    ui::ShimmeringView* loadingView() const { return loadingView_; }
    ZRRefreshControl* refreshControl() const { return refreshControl_; }

    /// The five lists, each made on first use and kept for the screen's life.
    ShortListView* submissionsShortListView();
    ShortListView* yourPostsShortListView();
    ShortListView* inReviewShortListView();
    ShortListView* archivedShortListView();
    ShortListView* scheduledShortListView();

    ui::StatusBarStyle preferredStatusBarStyle() const override {
        return ui::StatusBarStyle::LightContent;
    }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void showStatistics(const SubmissionLandingStatisticsViewModel& viewModel) override;
    void showSummary(const SubmissionLandingSummaryViewModel& viewModel,
                     const std::optional<ZRAPIError>& error) override;
    /// The pipeline's whole list of uploads after a change; `itemAdded` when one was added.
    void submissionItemsDidChange(const QList<SubmissionContent>& items, bool itemAdded);

    void seeMoreTapped(ShortListView* list);
    void itemTapped(const std::shared_ptr<ShortListItemViewModel>& viewModel, int index);
    void stopUpload(const SubmissionContent& content);
    void cancelUpload(const SubmissionContent& content);
    void retryUpload(const SubmissionContent& content);

    void didSelectTab() override;
    void imageButtonTapped();
    void videoButtonTapped();
    void linkButtonTapped();
    void noteButtonTapped();
    /// Pull to refresh: the loading states, a new load, and the spinner stops at once.
    void refresh();

    void configureShortLists(const SubmissionLandingSummaryViewModel& viewModel);
    void roundFirstVisibleShortList();

private:
    class Actions;

    void setupViews();
    /// Runs `open` on the module once the member's photo library may be read: at once when
    /// allowed, after the permission card when never asked, never when refused (the refusal
    /// alert instead).
    void openWithPhotoLibraryAccess(void (SubmissionModuleController::*open)());
    ui::View* makeHeader();
    ui::View* makeAddButtons();
    ui::Button* makeAddButton(const QString& imageName, QPointer<ui::Label>& label,
                              void (SubmissionLandingViewController::*action)());
    ShortListView* makeList(std::shared_ptr<const ShortListViewModel> viewModel);
    void track(const SubmissionLandingAnalyticsEvent& event) const;

    std::shared_ptr<ApplicationRouterProtocol> router_;
    std::shared_ptr<SubmissionModuleController> moduleController_;
    std::shared_ptr<SubmissionLandingController> landingController_;
    std::unique_ptr<ContentShortListActionsController> cardHandler_;
    std::shared_ptr<Actions> actions_;

    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::StackView> contentStackView_;
    QPointer<ui::ImageView> backgroundImageView_;
    QPointer<GradientView> gradientOverlayView_;
    QPointer<ui::ImageView> postsCountBackgroundImageView_;
    QPointer<ui::StackView> statisticsStackView_;
    QPointer<ui::View> loadingStateContainerView_;
    QPointer<ui::View> normalStateContainerView_;
    QPointer<ui::Label> postsCountLabel_;
    QPointer<ui::Label> postsLabel_;
    QPointer<ui::View> emptyStateContainerView_;
    QPointer<ui::Label> emptyTitleLabel_;
    QPointer<ui::Label> emptyDescriptionLabel_;
    QPointer<ui::Label> imageButtonLabel_;
    QPointer<ui::Label> videoButtonLabel_;
    QPointer<ui::Label> linkButtonLabel_;
    QPointer<ui::Label> noteButtonLabel_;
    QPointer<ui::Button> imageButton_;
    QPointer<ui::Button> videoButton_;
    QPointer<ui::Button> linkButton_;
    QPointer<ui::Button> noteButton_;
    QPointer<ui::StackView> shortListsContainerStackView_;
    QPointer<ui::ImageView> moreContentImageView_;
    QPointer<ui::ShimmeringView> loadingView_;
    QPointer<ZRRefreshControl> refreshControl_;
    QPointer<ShortListView> submissionsShortListView_;
    QPointer<ShortListView> yourPostsShortListView_;
    QPointer<ShortListView> inReviewShortListView_;
    QPointer<ShortListView> archivedShortListView_;
    QPointer<ShortListView> scheduledShortListView_;
    /// How many uploads the list showed after the last change.
    qsizetype listedUploads_ = 0;
};

} // namespace ferrolin
