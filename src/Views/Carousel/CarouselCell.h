// The collection cell of carousels, registered by every carousel under "carouselCell": a
// rounded card with a picture under a dark shade, a title of up to two lines and a detail line
// in white at its foot, and a spinner while the picture loads. The channel carousels derive
// their cells from it, overriding `configure`, `setupViews` and `setupConstraints`.
#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class CarouselCellViewModel;
class GradientView;
class ImageViewLoad;

class CarouselCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double cornerRadius = 2;
        static constexpr double labelInset = 9;
        static constexpr double detailBottom = 16;
    };

    /// The dark shade over carousel and call-to-action pictures, top to bottom.
    static void shade(GradientView& view);

    explicit CarouselCell(const QRectF& frame = QRectF());
    ~CarouselCell() override;

    const std::shared_ptr<CarouselCellViewModel>& viewModel() const { return viewModel_; }
    /// Shows `viewModel`; none keeps what the cell shows.
    void setViewModel(std::shared_ptr<CarouselCellViewModel> viewModel);
    void prepareForReuse() override;

    /// Made on first use.
    ui::View* roundedContainer();
    ui::ImageView* imageView() const { return imageView_; }
    GradientView* shadowView() const { return shadowView_; }
    ui::ActivityIndicatorView* loadingSpinner() const { return loadingSpinner_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* detailLabel() const { return detailLabel_; }

protected:
    /// Runs the set-up of the cell class being made; called once, by its constructor.
    void finishSetup();
    virtual void configure(const CarouselCellViewModel& viewModel);
    virtual void setupViews();
    virtual void setupConstraints();
    struct DeferSetup {};
    CarouselCell(const QRectF& frame, DeferSetup);

private:
    std::shared_ptr<CarouselCellViewModel> viewModel_;
    ui::View* roundedContainer_ = nullptr;
    ui::ImageView* imageView_;
    GradientView* shadowView_;
    ui::ActivityIndicatorView* loadingSpinner_;
    ui::Label* titleLabel_;
    ui::Label* detailLabel_;
    std::unique_ptr<ImageViewLoad> imageLoad_;
};

} // namespace ferrolin
