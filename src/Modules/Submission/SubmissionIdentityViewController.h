// The name screen: "What's your name?", the member's avatar, a first-name and a last-name
// field, Next (enabled once both trimmed names are there) and back. Its decisions go to the
// identity controller.
#pragma once

#include "Modules/Submission/SubmissionIdentityViewModel.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>

namespace ferrolin {

class SubmissionIdentityController;

// The controller must be non-null: taps, Return and back call it unchecked. The view model may be
// absent, and the form then counts as invalid.
class SubmissionIdentityViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit SubmissionIdentityViewController(
        std::shared_ptr<SubmissionIdentityController> controller);

    const std::shared_ptr<SubmissionIdentityViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<SubmissionIdentityViewModel> viewModel);

    // This and the other view accessors return null until viewDidLoad has made the views.
    ui::TextField* firstNameField() const { return firstNameField_; }
    ui::TextField* lastNameField() const { return lastNameField_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::Button* nextButton() const { return nextButton_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    bool isInputValid() const;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void nextButtonTapped();
    void backTapped();

private:
    // Takes the model by non-const reference because it starts or cancels the model's image
    // download.
    void configure(SubmissionIdentityViewModel& model);
    void textFieldChanged();
    void updateNextButton();
    void makeNextButton();

    // Keeps the controller alive as long as the screen. The controller finds the screen through
    // the navigation stack and does not own it, so there is no cycle.
    std::shared_ptr<SubmissionIdentityController> controller_;
    // Shared with the controller, which puts a picked photo into it.
    std::shared_ptr<SubmissionIdentityViewModel> viewModel_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> subTitleLabel_;
    QPointer<ui::ImageView> imageView_;
    QPointer<ui::TextField> firstNameField_;
    QPointer<ui::TextField> lastNameField_;
    // Null until the first viewWillAppear, then replaced at each appearance.
    QPointer<ui::Button> nextButton_;
    std::shared_ptr<ui::BarButtonItem> backItem_;
};

} // namespace ferrolin
