/*
 * Repaints each time the player reports a frame and draws whatever image the player holds at that
 * moment, keeping no copy between draws.
 */
#include "platform/media/VideoPlayerView.h"

#include "platform/media/VideoPlayer.h"

#include <QPainter>

namespace media {

VideoPlayerView::VideoPlayerView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::black());
}

void VideoPlayerView::setPlayer(VideoPlayer* player) {
    if (player_)
        player_->onFrame = nullptr;
    player_ = player;
    if (player_) {
        // The callback is stored in the player, which may outlive this view, so it goes through a
        // guarded pointer.
        QPointer<VideoPlayerView> self(this);
        player_->onFrame = [self] {
            if (self)
                self->update();
        };
    }
    update();
}

void VideoPlayerView::draw(QPainter& painter, const QRectF& rect) {
    ui::View::draw(painter, rect);
    if (!player_ || player_->currentFrame().isNull())
        return;
    const QImage& frame = player_->currentFrame();
    QSizeF size = frame.size();
    // A 1920 x 1080 frame in a 400 x 400 view becomes 400 x 225, drawn 87.5 below the top.
    size.scale(bounds().size(), Qt::KeepAspectRatio);
    const QRectF target(bounds().center() - QPointF(size.width(), size.height()) / 2, size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

} // namespace media
