/*
 * Chooses between a still image and an animation and steps the animation with a timer. Both
 * setters and the timer go through showCurrent, which alone decides what is on screen.
 */
#include "Views/ZRAnimatedImageView.h"

#include "Extensions/ColorPalette.h"

namespace ferrolin {

ZRAnimatedImageView::ZRAnimatedImageView() {
    // Single shot, because each frame brings its own duration.
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { showNextFrame(); });
}

void ZRAnimatedImageView::setStillImage(const std::optional<ui::Image>& image) {
    stillImage_ = image;
    showCurrent();
}

void ZRAnimatedImageView::setAnimatedImage(const std::shared_ptr<AnimatedImage>& image) {
    animatedImage_ = image;
    frame_ = 0;
    showCurrent();
}

void ZRAnimatedImageView::showCurrent() {
    // Drops the pending tick, so a frame that has just been put up gets its full time.
    frameTimer_.stop();
    setBackgroundColor(hasAnyImage() ? ui::Color::whiteColor() : ColorPalette::imageBackgroundBlue);
    // An animation shows over a still image, as the two are set independently.
    if (animatedImage_) {
        // An animation must hold at least one frame; a lone frame starts no timer.
        const AnimatedImage::Frame& frame = animatedImage_->frames()[frame_];
        setImage(frame.image);
        if (animatedImage_->frames().size() > 1)
            frameTimer_.start(frame.durationMs);
        return;
    }
    setImage(stillImage_.value_or(ui::Image()));
}

void ZRAnimatedImageView::showNextFrame() {
    if (!animatedImage_)
        return;
    frame_ = (frame_ + 1) % animatedImage_->frames().size();
    showCurrent();
}

} // namespace ferrolin
