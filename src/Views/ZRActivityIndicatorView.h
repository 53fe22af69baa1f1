// The app's own spinning activity indicator: a band three quarters round with rounded ends,
// through which a colour sweep from black to clear shows as a fading tail; it turns once every
// 0.8 s while loading runs and is hidden when stopped. The feed screens put a 20 x 50 one in
// their loading footer.
//
// The ring is built once, for the size the view has when it is made: resizing the view later
// keeps the ring as it was built. The rotation stops by itself after 1000 turns (800 s); the
// indicator then stays visible and still, and counts as animating until it is stopped.
#pragma once

#include "platform/ui/View.h"

#include <QPainterPath>
#include <QTimer>

namespace ferrolin {

class ZRActivityIndicatorView : public ui::View {
    Q_OBJECT
public:
    /// The measures of the ring in a view of a given size.
    struct RingGeometry {
        double lineWidth = 0;
        double outerRadius = 0;  ///< half the shorter side, rounded down
        double innerRadius = 0;  ///< outer radius less the line width, rounded down
        double middleRadius = 0; ///< outer radius less half the line width, rounded down
        double capRadius = 0;    ///< half the line width
        QPointF center;
        bool operator==(const RingGeometry&) const = default;
    };

    /// Seconds of one turn.
    static constexpr double turnDuration = 0.8;
    /// Turns before the rotation ends by itself.
    static constexpr int turnCount = 1000;

    explicit ZRActivityIndicatorView(const QRectF& frame = QRectF());

    bool isAnimating() const { return isAnimating_; }
    /// Shows the indicator and starts the rotation unless it already runs.
    void startAnimating();
    /// Hides the indicator and stops the rotation.
    void stopAnimating();
    /// Whether the rotation is running now (it ends by itself after 1000 turns).
    bool isSpinning() const { return spinTimer_.isActive(); }

    /// The ring of a view of `size` whose band is `lineWidth` wide.
    static RingGeometry ringGeometry(const QSizeF& size, double lineWidth);
    /// The band from the angle 0.2 to `endAngle` + 0.2 (radians, clockwise on screen from the
    /// positive x axis) with round ends, `lineWidth` wide, in a view of `size`.
    static QPainterPath maskPath(double endAngle, double lineWidth, const QSizeF& size);
    /// The band this indicator shows, built with the view.
    const QPainterPath& mask() const { return mask_; }

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void setup(const QRectF& rect);
    double rotationAngle() const;

    bool isAnimating_ = false;
    QPainterPath mask_;
    QPointF ringCenter_;
    QTimer spinTimer_;
    qint64 spinStartedAtMs_ = 0;
};

} // namespace ferrolin
