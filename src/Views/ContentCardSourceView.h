// The row at the top of the image and message cards: the source's avatar in a small rounded
// square, its name and the date after it. The avatar loads through the image service; a new
// model cancels the previous avatar's load, so a reused row never shows the previous avatar.
#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

namespace webimage {
class ImageOperation;
}

namespace ferrolin {

class ContentCardSourceViewModelProtocol;

class ContentCardSourceView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double sourceImageSize = 30;
        static constexpr double sourceLabelSpacing = 11;
    };

    ContentCardSourceView();
    ~ContentCardSourceView() override;

    const std::shared_ptr<ContentCardSourceViewModelProtocol>& viewModel() const {
        return viewModel_;
    }
    /// Shows `viewModel`; none leaves the row as it is.
    void setViewModel(std::shared_ptr<ContentCardSourceViewModelProtocol> viewModel);

    ui::ImageView* sourceImageView() const { return sourceImageView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::Label* sourceLabel() const { return sourceLabel_; }
    ui::Label* dateLabel() const { return dateLabel_; }

private:
    void configure(const ContentCardSourceViewModelProtocol& viewModel);

    std::shared_ptr<ContentCardSourceViewModelProtocol> viewModel_;
    ui::ImageView* sourceImageView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ui::Label* sourceLabel_;
    ui::Label* dateLabel_;
    std::shared_ptr<webimage::ImageOperation> avatarLoad_;
};

} // namespace ferrolin
