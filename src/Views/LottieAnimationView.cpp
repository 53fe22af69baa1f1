/*
 * Plays a Lottie file by working out the frame from the time since play() rather than by counting
 * ticks, so a late tick skips frames instead of slowing the animation. Both the timer and the
 * frame-clock listener drive step(), which picks the frame and asks for a redraw only when it
 * changed; draw() then renders that frame into a cached image. Without an animation, playing and
 * drawing do nothing beyond the base view.
 */
#include "Views/LottieAnimationView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/FrameClock.h"

#include <QPainter>

#include <rlottie.h>

#include <cmath>

namespace ferrolin {

LottieAnimationView::LottieAnimationView(const QString& name) {
    if (const std::optional<QString> path =
            foundation::Bundle::main().pathForResource(name, u"json"_qs))
        animation_ = rlottie::Animation::loadFromFile(path->toStdString());
    // An animation with no frames counts as none; step() relies on this, as it takes the remainder
    // by the frame count and subtracts 1 from it.
    if (animation_ && animation_->totalFrame() == 0)
        animation_.reset();
    connect(&timer_, &QTimer::timeout, this, &LottieAnimationView::step);
    frameListener_ = ui::FrameClock::addFrameListener([this] {
        if (playing_)
            step();
    });
}

LottieAnimationView::~LottieAnimationView() {
    // The listener captures this, so it must not outlive the view.
    ui::FrameClock::removeFrameListener(frameListener_);
}

size_t LottieAnimationView::totalFrames() const {
    return animation_ ? animation_->totalFrame() : 0;
}

double LottieAnimationView::frameRate() const {
    return animation_ ? animation_->frameRate() : 0;
}

size_t LottieAnimationView::currentFrame() const {
    return frame_;
}

void LottieAnimationView::play() {
    if (!animation_ || playing_)
        return;
    playing_ = true;
    startFrame_ = double(frame_);
    startedAtMs_ = ui::FrameClock::nowMs();
    // One tick per frame, at least 1 ms apart: 25 frames a second gives 40 ms.
    timer_.start(int(std::max(1.0, 1000.0 / std::max(1.0, frameRate()))));
}

void LottieAnimationView::pause() {
    if (!playing_)
        return;
    // Brings the frame up to the present moment before stopping, so that a later play() goes on
    // from there.
    step();
    playing_ = false;
    timer_.stop();
}

void LottieAnimationView::step() {
    if (!animation_)
        return;
    const double elapsed = double(ui::FrameClock::nowMs() - startedAtMs_) / 1000.0;
    const double position = startFrame_ + elapsed * frameRate();
    const double total = double(totalFrames());
    size_t frame;
    if (loops_) {
        // Wraps round: position 75 of 60 frames shows frame 15.
        frame = size_t(std::fmod(position, total));
    } else if (position >= total - 1) {
        frame = totalFrames() - 1;
        playing_ = false;
        timer_.stop();
    } else {
        frame = size_t(position);
    }
    if (frame != frame_) {
        frame_ = frame;
        update();
    }
}

void LottieAnimationView::draw(QPainter& painter, const QRectF& rect) {
    ui::View::draw(painter, rect);
    if (!animation_ || rect.isEmpty())
        return;
    const double scale = painter.device()->devicePixelRatioF();
    const QSize pixels(int(std::ceil(rect.width() * scale)), int(std::ceil(rect.height() * scale)));
    // Rendering is repeated only for a new frame or a new size in device pixels; other redraws
    // reuse the image.
    if (rendered_.size() != pixels || renderedFrame_ != frame_) {
        rendered_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        rendered_.fill(Qt::transparent);
        rlottie::Surface surface(reinterpret_cast<uint32_t*>(rendered_.bits()),
                                 size_t(pixels.width()), size_t(pixels.height()),
                                 size_t(rendered_.bytesPerLine()));
        animation_->renderSync(frame_, surface);
        renderedFrame_ = frame_;
        // Makes the image draw at its size in points: 200 pixels at ratio 2 cover 100 points.
        rendered_.setDevicePixelRatio(scale);
    }
    painter.drawImage(rect.topLeft(), rendered_);
}

} // namespace ferrolin
