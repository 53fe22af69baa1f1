#include "Views/AnimatedImage.h"

#include <QBuffer>
#include <QImageReader>

namespace ferrolin {
namespace {

/// Browsers show GIF frames that ask for less than this for 100 ms; so do we.
constexpr int minimumFrameMs = 20;
constexpr int shortFrameMs = 100;

} // namespace

std::shared_ptr<AnimatedImage> AnimatedImage::fromData(const QByteArray& data) {
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<Frame> frames;
    QImage frame;
    while (reader.read(&frame)) {
        const int delay = reader.nextImageDelay();
        frames.push_back({ui::Image(frame), delay < minimumFrameMs ? shortFrameMs : delay});
        if (!reader.supportsAnimation())
            break;
    }
    if (frames.empty())
        return nullptr;
    return std::shared_ptr<AnimatedImage>(new AnimatedImage(std::move(frames)));
}

} // namespace ferrolin
