// The frames of an animated GIF with how long each stays on screen, decoded once from the
// GIF's bytes. Data that holds no readable frame makes no animated image.
#pragma once

#include "platform/ui/Image.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace ferrolin {

class AnimatedImage {
public:
    struct Frame {
        ui::Image image;
        int durationMs = 0;
    };

    /// The animation of `data`; null when not even its first frame can be read.
    static std::shared_ptr<AnimatedImage> fromData(const QByteArray& data);

    const std::vector<Frame>& frames() const { return frames_; }
    const ui::Image& posterImage() const { return frames_.front().image; }

private:
    explicit AnimatedImage(std::vector<Frame> frames) : frames_(std::move(frames)) {}

    std::vector<Frame> frames_;
};

} // namespace ferrolin
