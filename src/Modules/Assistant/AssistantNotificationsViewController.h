// The list of the member's assistant notifications: each notification's message with its card
// under it, the newest at the bottom. Dragging the top of the list down loads the next older
// page, with a spinner at the top while it loads. A card tap opens its link and acknowledges
// its notification.
#pragma once

#include "Modules/Assistant/AssistantConversationViewController.h"
#include "Modules/Assistant/AssistantNotificationsController.h"
#include "Views/Assistant/AssistantSingleItemCollectionViewCell.h"

namespace ui {
class ActivityIndicatorView;
}

namespace ferrolin {

class AssistantNotificationsViewController : public AssistantConversationViewController,
                                             public AssistantNotificationsView,
                                             public AssistantSingleItemCollectionViewCellDelegate {
    Q_OBJECT
public:
    explicit AssistantNotificationsViewController(
        std::unique_ptr<AssistantNotificationsController> controller);

    AssistantNotificationsController& notificationsController() const;
    ui::ActivityIndicatorView* topSpinner() const { return topSpinner_; }

    /// The cells registered here report nothing of their own.
    void trackVisibleCells() override;
    void startTopSpinner() override;
    void stopTopSpinner() override;
    void singleItemTapped(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel,
                          AssistantSingleItemCollectionViewCell* cell) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void registerCells(ui::CollectionView& collectionView) override;

private:
    QPointer<ui::ActivityIndicatorView> topSpinner_;
};

} // namespace ferrolin
