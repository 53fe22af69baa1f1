// The picture view of the content cards: a still image or an animated GIF, on a grey-blue
// placeholder while it shows neither (white once it shows one). An animation plays from its
// first frame as soon as it is set.
#pragma once

#include "Views/AnimatedImage.h"
#include "platform/ui/ImageView.h"

#include <QTimer>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRAnimatedImageView : public ui::ImageView {
    Q_OBJECT
public:
    ZRAnimatedImageView();

    const std::optional<ui::Image>& stillImage() const { return stillImage_; }
    void setStillImage(const std::optional<ui::Image>& image);
    const std::shared_ptr<AnimatedImage>& animatedImage() const { return animatedImage_; }
    void setAnimatedImage(const std::shared_ptr<AnimatedImage>& image);

    bool hasAnyImage() const { return stillImage_.has_value() || animatedImage_ != nullptr; }
    /// The frame of the animation on screen now.
    size_t currentFrame() const { return frame_; }

private:
    void showCurrent();
    void showNextFrame();

    std::optional<ui::Image> stillImage_;
    std::shared_ptr<AnimatedImage> animatedImage_;
    size_t frame_ = 0;
    // The frames play on a timer of their own, not through QMovie: QMovie keeps each frame up
    // for the delay the file asks, so a GIF that asks for 0 or 10 ms would race, where the
    // decoded frames hold such a frame for 100 ms as browsers do. The frames are decoded once,
    // so the poster's size is known before the first frame shows.
    QTimer frameTimer_;
};

} // namespace ferrolin
