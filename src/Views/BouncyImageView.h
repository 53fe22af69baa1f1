// An image that bobs down and up again, over and over (the more-content hint of the assistant
// landing and profile screens), until stopped, interrupted or released.
#pragma once

#include "platform/ui/ImageView.h"

#include <QPointF>

namespace ferrolin {

class BouncyImageView : public ui::ImageView {
    Q_OBJECT
public:
    struct Constants {
        /// Points the image moves up by; negative, so the bounce goes down.
        static constexpr double bounceOffset = -10.0;
        /// Seconds of each way.
        static constexpr double stepDuration = 1.0;
    };

    explicit BouncyImageView(const ui::Image& image = ui::Image(), const QRectF& frame = QRectF());
    ~BouncyImageView() override;

    /// Where the frame's origin was when the last bounce began; (0, 0) before the first.
    QPointF startingPos() const { return startingPos_; }
    void setStartingPos(const QPointF& position) { startingPos_ = position; }

    void startBouncing();
    /// Puts the image back where the bounce began (unless that was (0, 0)) and ends the cycle.
    void stopBouncing();

private:
    void bounceBack();

    QPointF startingPos_{0, 0};
    /// Counts the cycles started and stopped: a step's completion goes on only in its own cycle.
    unsigned cycle_ = 0;
};

} // namespace ferrolin
