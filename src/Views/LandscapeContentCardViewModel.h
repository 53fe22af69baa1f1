// The model of a card with a full-width picture above its text: the picture's loading state
// (still, animated or failed), its aspect ratio and the layout numbers that follow from them.
// The image and message card models derive from it.
#pragma once

#include "Views/AnimatedImage.h"
#include "Views/FeedContentCardViewModel.h"

#include <optional>

namespace ferrolin {

class LandscapeContentCardViewModel : public FeedContentCardViewModel {
public:
    struct Constants {
        static constexpr double defaultImageAspectRatio = 2.0;
        static constexpr double squareImageAspectRatio = 1.333;
    };

    explicit LandscapeContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item);

    const std::optional<ui::Image>& image() const { return image_; }
    const std::shared_ptr<AnimatedImage>& animatedImage() const { return animatedImage_; }
    bool imageLoadingFailed() const { return imageLoadingFailed_; }
    /// Width over height: 1.333 for square items, else 2.
    double imageAspectRatio() const { return imageAspectRatio_; }

    bool isImageHidden() const { return !hasImage() || imageLoadingFailed_; }
    /// The screen's width over the aspect ratio, in whole points.
    int imageHeight() const;
    /// From the top of the card to the top of the title: the tag row, the picture unless it is
    /// hidden, and 16 points.
    int titleTopOffset() const;

    /// Loads the background image, keeps what arrives (a still image, an animation, or the
    /// failure) and then hands the outcome to `completion`. The load does not keep the model.
    void loadCardImage(Completion completion);

private:
    void apply(const LoadImageResult& result);

    std::optional<ui::Image> image_;
    std::shared_ptr<AnimatedImage> animatedImage_;
    bool imageLoadingFailed_ = false;
    double imageAspectRatio_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace ferrolin
