// The caption of an image item: the source's picture (with a spinner while it loads), its name
// in bold and, below, the item's text over as many lines as it needs, all in white for a dark
// background. Built in code only.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class ImageDescriptionViewModel;

class ImageDescriptionView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double avatarLeft = 12;
        /// The labels' distance from the avatar, their right and bottom insets, and the
        /// avatar's least distance from the bottom.
        static constexpr double spacing = 16;
        static constexpr double avatarSize = 40;
    };

    explicit ImageDescriptionView(const QRectF& frame = QRectF());

    const std::shared_ptr<ImageDescriptionViewModel>& viewModel() const { return viewModel_; }
    /// Shows `model`; its picture is loaded at once.
    void setViewModel(std::shared_ptr<ImageDescriptionViewModel> model);

    ui::ImageView* avatarView() const { return avatarView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }

private:
    void configure(const std::shared_ptr<ImageDescriptionViewModel>& model);

    ui::ImageView* avatarView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    std::shared_ptr<ImageDescriptionViewModel> viewModel_;
};

} // namespace ferrolin
