// The assistant's search: a chat above a rounded input bar. The member's trimmed query goes to
// the controller, which stores the bubble, the loading dots and the reply; the screen redraws
// from the store, keeps the end of the conversation in view when the keyboard comes up, and
// reports the cells the member has seen. A category search opens with the keyboard up.
#pragma once

#include "Modules/Assistant/AssistantConversationViewController.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "Views/Assistant/AssistantSearchResultsCollectionViewCell.h"
#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"
#include "Views/Assistant/SearchHistoryRowView.h"
#include "platform/foundation/NotificationCenter.h"

namespace ui {
class Button;
class TextField;
} // namespace ui

namespace ferrolin {

class KeyboardLayoutConstraint;

class AssistantSearchViewController : public AssistantConversationViewController,
                                      public AssistantSearchResultsCollectionViewCellDelegate,
                                      public AssistantSuggestionsCollectionViewCellDelegate,
                                      public SearchHistoryRowViewDelegate {
    Q_OBJECT
public:
    explicit AssistantSearchViewController(std::unique_ptr<AssistantSearchController> controller);
    ~AssistantSearchViewController() override;

    AssistantSearchController& searchController() const;
    ui::View* inputContainerView() const { return inputContainerView_; }
    ui::TextField* inputTextField() const { return inputTextField_; }
    ui::Button* sendButton() const { return sendButton_; }
    const std::shared_ptr<KeyboardLayoutConstraint>& bottomConstraint() const {
        return bottomConstraint_;
    }

    /// Reports "Message:view" for each assistant message wholly in view, and asks the result
    /// and suggestion rows wholly in view to report their items.
    void trackVisibleCells() override;
    /// Sends the trimmed text; a blank one sends nothing and keeps what was typed.
    void sendButtonTap();
    void textFieldValueChanged();

    void resultTapped(const AssistantSearchResultItemCollectionCellViewModel& item,
                      AssistantSearchResultsCollectionViewCell* cell) override;
    void resultShown(const AssistantSearchResultItemCollectionCellViewModel& item,
                     AssistantSearchResultsCollectionViewCell* cell) override;
    void suggestionTapped(const AssistantSearchButton& button) override;
    void suggestionsShown(const std::vector<AssistantSearchButton>& buttons) override;
    void recentSearchTapped(const AssistantSearchButton& button) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void registerCells(ui::CollectionView& collectionView) override;

private:
    void keyboardWillShow();
    static void track(const QString& event);

    QPointer<ui::View> inputContainerView_;
    QPointer<ui::TextField> inputTextField_;
    QPointer<ui::Button> sendButton_;
    std::shared_ptr<KeyboardLayoutConstraint> bottomConstraint_;
    foundation::NotificationCenter::ObserverToken keyboardObserver_ = 0;
    bool appeared_ = false;
};

} // namespace ferrolin
