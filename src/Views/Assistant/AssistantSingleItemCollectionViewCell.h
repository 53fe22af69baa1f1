// A notification's subject as a card, 74 points high: its picture (or a colour swatch) with
// rounded left corners, its text, a spinner while the picture loads and a dim overlay while a
// finger is on the card. A tap reaches the delegate (the notifications controller).
//
// A card is reused for other subjects: before it shows the next one it cancels the load of the
// last (so a late picture never lands on it) and clears the picture, the colour and the
// overlay.
#pragma once

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "Views/Assistant/AssistantSingleItemCollectionCellViewModel.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class ActivityIndicatorView;
class Control;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class AssistantSingleItemCollectionViewCell;

class AssistantSingleItemCollectionViewCellDelegate {
public:
    virtual ~AssistantSingleItemCollectionViewCellDelegate() = default;
    virtual void
    singleItemTapped(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel,
                     AssistantSingleItemCollectionViewCell* cell) = 0;
};

class AssistantSingleItemCollectionViewCell : public ui::CollectionViewCell,
                                              public AssistantCollectionViewCell {
    Q_OBJECT
public:
    static constexpr double height = 74;

    AssistantSingleItemCollectionViewCell();

    ui::Control* containerView() const { return containerView_; }
    ui::Label* contentLabel() const { return contentLabel_; }
    ui::ImageView* imageView() const { return imageView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::View* overlayView() const { return overlayView_; }
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel() const {
        return viewModel_;
    }
    void setDelegate(std::weak_ptr<AssistantSingleItemCollectionViewCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    /// A view model of another kind leaves the card as it was.
    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;
    void showImage(const ui::Image& image);
    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    /// Cancels the running load and clears what the last subject showed.
    void clearSubject();

    ui::Control* containerView_;
    ui::Label* contentLabel_;
    ui::ImageView* imageView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ui::View* overlayView_;
    ImageViewLoad load_;
    std::shared_ptr<AssistantCollectionCellViewModel> viewModel_;
    std::weak_ptr<AssistantSingleItemCollectionViewCellDelegate> delegate_;
};

} // namespace ferrolin
