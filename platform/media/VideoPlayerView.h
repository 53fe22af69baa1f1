// Shows the frames of a `VideoPlayer`, scaled to fit the view and centred on black. The view
// does not own the player; it stops showing it when either goes.
#pragma once

#include "platform/media/VideoPlayer.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace media {

class VideoPlayerView : public ui::View {
    Q_OBJECT
public:
    explicit VideoPlayerView(const QRectF& frame = QRectF());

    VideoPlayer* player() const { return player_; }
    void setPlayer(VideoPlayer* player);

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QPointer<VideoPlayer> player_;
};

} // namespace media
