// The screen of one stage of the program discovery flow on which the member types the key by
// which the service finds their programs (an organisation code or an e-mail address). All its
// texts, its input and its buttons come from the stage; the next action is the bar above the
// keyboard. A search goes to the chooser's controller, which shows what it finds; a failure
// comes back as the text of the error row.
#pragma once

#include "Models/ProgramsList.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Modules/Multitenant/MultitenantStageViewController.h"
#include "Modules/Multitenant/ProgramsFinderViewModel.h"
#include "Views/ZRButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TextField.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace ferrolin {

class ProgramsFinderViewController : public MultitenantStageViewController,
                                     public ActionKeyboardAccessoryViewDelegate {
    Q_OBJECT
public:
    using Completion = std::function<void(const ProgramsList&)>;

    ProgramsFinderViewController(std::shared_ptr<const ZRLoginFlowModel> flow,
                                 std::shared_ptr<MultitenantController> controller,
                                 QMap<QString, QString> inputsCache);
    ~ProgramsFinderViewController() override;

    ui::Button* backButton() const { return backButton_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    ui::View* textFieldContainerView() const { return textFieldContainerView_; }
    ui::Label* headerLabel() const { return headerLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    ui::View* errorView() const { return errorView_; }
    ui::Label* errorLabel() const { return errorLabel_; }
    ui::ImageView* inputIconImageView() const { return inputIconImageView_; }
    ui::TextField* inputTextField() const { return inputTextField_; }
    ZRButton* secondaryActionButton() const { return secondaryActionButton_; }
    ui::StackView* helpViewContainerStackView() const { return helpViewContainerStackView_; }
    ActionKeyboardAccessoryView* accessoryView() const { return accessoryView_; }
    const std::optional<ProgramsFinderViewModel>& viewModel() const { return viewModel_; }

    /// Set by the chooser when it opens the finder to look for more programs for its list.
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    bool prefersStatusBarHidden() const override { return true; }
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void search(const QString& query, const std::optional<ZRButtonModel>& buttonModel);
    void showError(const QString& message);
    void hideError();
    void configure(const ZRLoginFlowModel& stage);
    void setupLayout();
    void setupViews();
    void viewTapped();
    void textFieldDidChange();
    void secondaryButtonTapped(ZRButton* sender);
    void backButtonTapped();
    /// The return key: searches when the trimmed text is not empty.
    bool textFieldShouldReturn();

    void didTapAccessoryAction(ActionKeyboardAccessoryView* view) override;

private:
    QString trimmedInput() const;

    QPointer<ui::Button> backButton_;
    QPointer<ui::ScrollView> scrollView_;
    QPointer<ui::View> contentView_;
    QPointer<ui::View> textFieldContainerView_;
    QPointer<ui::Label> headerLabel_;
    QPointer<ui::Label> descriptionLabel_;
    QPointer<ui::View> errorView_;
    QPointer<ui::Label> errorLabel_;
    QPointer<ui::ImageView> inputIconImageView_;
    QPointer<ui::TextField> inputTextField_;
    QPointer<ZRButton> secondaryActionButton_;
    QPointer<ui::StackView> helpViewContainerStackView_;
    QPointer<ActionKeyboardAccessoryView> accessoryView_;
    std::optional<ProgramsFinderViewModel> viewModel_;
    Completion completion_;
};

} // namespace ferrolin
