// The header of every profile screen: a coloured band that reaches up behind the top of the
// screen, a 90-point framed avatar, the name, up to three detail rows and, right of the
// avatar, whichever of the edit, connect and promotion buttons the model offers. It shows a
// UserInformationViewModel whole, every time one is assigned, and reports button taps to its
// owner. While a profile loads, a shimmering placeholder covers the detail rows.
#pragma once

#include "Views/ImageViewLoad.h"
#include "Views/Profile/UserInformation/UserInformationViewModel.h"
#include "Views/ShortListLoadableSection.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class StackView;
} // namespace ui

namespace ferrolin {

class GradientView;
class UserInformationFieldView;
class UserInformationView;

/// The owner of the header (the profile screen); held weakly.
class UserInformationViewDelegate {
public:
    virtual ~UserInformationViewDelegate() = default;
    virtual void userInformationViewDidTapEdit(UserInformationView* view) = 0;
    virtual void userInformationViewDidTapConnect(UserInformationView* view) = 0;
    virtual void userInformationViewDidTapPromotion(UserInformationView* view) = 0;
};

class UserInformationView : public ui::View, public ShortListLoadableSection {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double avatarSize = 90;
        static constexpr double margin = 15;
        static constexpr double editButtonRightMargin = 60;
        static constexpr double nameGap = 8;
        static constexpr double avatarCornerRadius = 6;
        static constexpr double nameLeftInset = 4;
        static constexpr double detailsGap = 2;
        static constexpr double separatorHeight = 15;
        static constexpr double comingSoonFadeDuration = 0.3;
        static constexpr double comingSoonDisplayTime = 4.0;
    };

    UserInformationView(std::shared_ptr<const UserInformationViewModel> viewModel,
                        std::weak_ptr<UserInformationViewDelegate> delegate);

    std::shared_ptr<UserInformationViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UserInformationViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<const UserInformationViewModel>& viewModel() const { return viewModel_; }
    /// Shows `viewModel` at once (also the same one again: the avatar is requested anew).
    void setViewModel(std::shared_ptr<const UserInformationViewModel> viewModel);
    void configure(const UserInformationViewModel& viewModel);

    void editButtonTapped();
    void connectButtonTapped();
    void promotionButtonTapped();

    ui::ShimmeringView* loadingStateView() const override { return loadingStateView_; }
    ui::View* comingSoonView() const { return comingSoonView_; }
    ui::View* contentView() const { return contentView_; }
    ui::View* topBackgroundView() const { return topBackgroundView_; }
    GradientView* backgroundView() const { return backgroundView_; }
    ui::ImageView* avatarImageView() const { return avatarImageView_; }
    ui::ActivityIndicatorView* avatarSpinner() const { return avatarSpinner_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::StackView* detailsStackView() const { return detailsStackView_; }
    UserInformationFieldView* positionFieldView() const { return positionFieldView_; }
    UserInformationFieldView* locationFieldView() const { return locationFieldView_; }
    UserInformationFieldView* birthdayFieldView() const { return birthdayFieldView_; }
    ui::Button* editButton() const { return editButton_; }
    ui::Button* connectButton() const { return connectButton_; }
    ui::Button* promotionButton() const { return promotionButton_; }
    ui::Label* comingSoonLabel() const { return comingSoonLabel_; }

private:
    void setupViews();
    void setupConstraints();
    ui::View* makeComingSoonView();
    ui::ShimmeringView* makeLoadingStateView();

    std::weak_ptr<UserInformationViewDelegate> delegate_;
    std::shared_ptr<const UserInformationViewModel> viewModel_;
    ui::View* contentView_;
    ui::View* topBackgroundView_;
    GradientView* backgroundView_;
    ui::ImageView* avatarImageView_;
    ui::ActivityIndicatorView* avatarSpinner_;
    ui::Label* nameLabel_;
    ui::StackView* detailsStackView_;
    UserInformationFieldView* positionFieldView_;
    UserInformationFieldView* locationFieldView_;
    UserInformationFieldView* birthdayFieldView_;
    ui::Button* editButton_;
    ui::Button* connectButton_;
    ui::Button* promotionButton_;
    ui::Label* comingSoonLabel_;
    ui::View* comingSoonView_ = nullptr;
    ui::ShimmeringView* loadingStateView_ = nullptr;
    std::shared_ptr<ui::LayoutConstraint> contentTopConstraint_;
    ImageViewLoad avatarLoad_;
};

} // namespace ferrolin
