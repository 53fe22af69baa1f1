// The first page of the assistant tab. Over the program's branded background it shows the
// assistant's title, the member's newest unacknowledged notifications as cards (as many as fit
// under the title, then a row saying how many more there are) with a clear-all button, or the
// empty state; further down the quick-access card. Pulling the page down reloads it; an arrow
// bounces until the member first scrolls.
//
// The page loads nothing itself: its presenter loads and acknowledges, and hands the cards
// back through AssistantLandingViewProtocol. The title, the card and the empty state come from
// the assistant bootstrap stored when the view loads.
//
// Clearing all waits for the service: the cards go at once, and when the service refuses they
// and the badge come back with the error.
#pragma once

#include "Modules/Assistant/AssistantLandingController.h"
#include "Modules/Assistant/AssistantModuleController.h"
#include "Views/Assistant/Landing/AssistantLandingEmptyView.h"
#include "Views/Assistant/Landing/AssistantLandingMoreNotificationsRowView.h"
#include "Views/Assistant/Landing/AssistantLandingNotificationRowView.h"
#include "Views/Assistant/Landing/AssistantLandingQuickAccessView.h"
#include "Views/XToTextButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class StackView;
} // namespace ui

namespace ferrolin {

class BouncyImageView;
class GradientView;
class ZRRefreshControl;

class AssistantLandingViewController : public ui::ViewController,
                                       public AssistantLandingViewProtocol,
                                       public XtoTextButtonDelegate,
                                       public ui::ScrollViewDelegate,
                                       public AssistantLandingNotificationRowViewDelegate,
                                       public AssistantLandingNotificationMoreRowViewDelegate,
                                       public AssistantLandingQuickAccessViewDelegate,
                                       public AssistantLandingEmptyViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr const char* moreContentPersisterKey = "didShowAssistantLandingBounce";
        /// Taken off the room under the title before the cards are placed.
        static constexpr double stackTopMargin = 14;
        /// What must stay free after a card for the more-notifications row.
        static constexpr double moreRowBudget = 40;
    };

    /// Where the cards of an answer go: how many cards fit, and the count of the row saying
    /// how many more there are, if one is added.
    struct Fit {
        size_t rows = 0;
        std::optional<qint64> moreCount;
    };

    /// Places `heights` (in order) into `budget` points with `spacing` between them; `total`
    /// is the count of unacknowledged notifications the service reports (the rows' count when
    /// it reports none). The last card may use the room kept for the more row; a card that
    /// leaves too little before another gives way to the more row.
    static Fit fit(const std::vector<double>& heights, double budget, double spacing,
                   std::optional<qint64> total);

    AssistantLandingViewController(std::shared_ptr<AssistantModuleController> moduleController,
                                   std::unique_ptr<AssistantLandingController> landingController);

    const std::shared_ptr<AssistantModuleController>& moduleController() const {
        return moduleController_;
    }
    AssistantLandingController& landingController() const { return *landingController_; }

    ui::Label* assistantTitleLabel() const { return assistantTitleLabel_; }
    ui::StackView* notificationsStackView() const { return notificationsStackView_; }
    ui::View* notificationsContainerView() const { return notificationsContainerView_; }
    ui::View* emptyStateContainerView() const { return emptyStateContainerView_; }
    XToTextButton* clearAllButton() const { return clearAllButton_; }
    AssistantLandingQuickAccessView* quickAccessView() const { return quickAccessView_; }
    AssistantLandingEmptyView* emptyView() const { return emptyView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    /// The room under the title for the cards.
    double notificationsBudget() const;

    void didLoadNotifications(const std::optional<AssistantLandingNotificationsViewModel>& model,
                              const std::optional<ZRAPIError>& error) override;

    void didTapTitle() override;
    void scrollViewDidScroll(ui::ScrollView* scrollView) override;
    void notificationRowTapped(const AssistantLandingRowViewModel& row) override;
    void notificationRowSwipedAway(const std::optional<AssistantLandingRowViewModel>& row) override;
    void moreNotificationsRowTapped() override;
    void quickAccessButtonTapped(const AssistantLandingQuickAccessButton& button) override;
    void emptyViewButtonTapped(const ButtonCodable& button) override;

    ui::StatusBarStyle preferredStatusBarStyle() const override {
        return ui::StatusBarStyle::LightContent;
    }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void setupEmptyView();
    void setupQuickAccessView();
    void setupClearAllButton();
    void showNotifications(const AssistantLandingNotificationsViewModel& model);
    void showEmptyState();
    void hideNotifications();
    void setBadge(std::optional<qint64> total);
    void reload();
    template <class T> std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    static void track(const QString& event, const QString& location = u"assistant"_qs);

    std::shared_ptr<AssistantModuleController> moduleController_;
    std::unique_ptr<AssistantLandingController> landingController_;
    std::optional<AssistantLandingNotificationsViewModel> shown_;
    QSizeF laidOutSize_;
    QPointer<ui::ImageView> backgroundImageView_;
    QPointer<GradientView> gradientOverlayView_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::StackView> stackView_;
    QPointer<ui::Label> assistantTitleLabel_;
    QPointer<ui::View> emptyStateContainerView_;
    QPointer<ui::StackView> notificationsStackView_;
    QPointer<ui::ActivityIndicatorView> loadingSpinner_;
    QPointer<ui::View> notificationsContainerView_;
    QPointer<BouncyImageView> moreContentImageView_;
    QPointer<AssistantLandingQuickAccessView> quickAccessView_;
    QPointer<AssistantLandingEmptyView> emptyView_;
    QPointer<XToTextButton> clearAllButton_;
    QPointer<ZRRefreshControl> refreshControl_;
};

} // namespace ferrolin
