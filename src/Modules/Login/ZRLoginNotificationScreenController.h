// The screen of the stages that tell the member something and ask for at most one value: the
// request for a password reset, the notices that a reset or confirmation e-mail was sent, that
// the account is blocked, locked or under review, and the entry of a new password. All its
// texts come from the stage; it picks the picture, sets up the one field for the stage, checks
// that the field is not blank and turns button taps into calls of the login module.
#pragma once

#include "Modules/Login/Views/ZRRequirementsView.h"
#include "Modules/Login/Views/ZRTwoIconTextField.h"
#include "Modules/Login/ZRLoginBaseScreenController.h"

#include <memory>

namespace ui {
class LayoutConstraint;
}

namespace ferrolin {

class ZRLoginNotificationScreenController : public ZRLoginBaseScreenController {
    Q_OBJECT
public:
    ZRLoginNotificationScreenController() = default;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    /// Shows `message` in the error row.
    void showError(const QString& message) override;

    void setupView();
    /// The text when it holds more than white space; otherwise the blank message and nothing.
    std::optional<QString> validateText(const QString& text);
    void setErrorMessage(const std::optional<QString>& message);
    bool textFieldShouldBeginEditing();
    bool textFieldShouldReturn();
    void textFieldShouldEndEditing();
    void actionButtonTapped();
    void secondaryButtonTapped();
    void closeButtonAction();
    void toggleSecureTextAction();

    ui::View* containerView() const { return containerView_; }
    ui::ImageView* notificationImageView() const { return notificationImageView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    ui::ImageView* errorImageView() const { return errorImageView_; }
    ui::Label* errorLabel() const { return errorLabel_; }
    ui::Label* textFieldLabel() const { return textFieldLabel_; }
    ZRTwoIconTextField* textField() const { return textField_; }
    ui::Button* actionButton() const { return actionButton_; }
    ui::Button* secondaryButton() const { return secondaryButton_; }
    ui::Button* closeButton() const { return closeButton_; }
    ZRRequirementsView* requirementsView() const { return requirementsView_; }
    const std::shared_ptr<ui::LayoutConstraint>& secondaryButtonHeight() const {
        return secondaryButtonHeight_;
    }
    const std::shared_ptr<ui::LayoutConstraint>& textFieldWidth() const { return textFieldWidth_; }

protected:
    void buildContent() override;

private:
    bool isStage(ZRLoginFlowStage stage) const { return flowModel_ && flowModel_->hasStage(stage); }
    void animateRules(double opacity);
    /// A button that sends nothing: its stage, or its external address.
    void follow(const ZRButtonModel& button);

    QPointer<ui::View> containerView_;
    QPointer<ui::ImageView> notificationImageView_;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::Label> descriptionLabel_;
    QPointer<ui::ImageView> errorImageView_;
    QPointer<ui::Label> errorLabel_;
    QPointer<ui::Label> textFieldLabel_;
    QPointer<ZRTwoIconTextField> textField_;
    QPointer<ui::Button> actionButton_;
    QPointer<ui::Button> secondaryButton_;
    QPointer<ui::Button> closeButton_;
    QPointer<ZRRequirementsView> requirementsView_;
    std::shared_ptr<ui::LayoutConstraint> textFieldWidth_;
    std::shared_ptr<ui::LayoutConstraint> secondaryButtonHeight_;
    std::shared_ptr<ui::LayoutConstraint> secondaryButtonTopPadding_;
};

} // namespace ferrolin
