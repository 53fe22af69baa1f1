// A scroll view that shows one content view (a picture) fitted into its bounds and lets the
// member zoom into it: a double tap zooms in around the tapped point and, once zoomed, back out
// to the fitted size; a mouse wheel, a wheel with Ctrl held and a trackpad pinch zoom around the
// pointer, and two fingers on a touch screen zoom as they spread, the picture following their
// midpoint. Zoomed in, the content is dragged (with the mouse or one finger, or scrolled on a
// trackpad) like any scroll view's; a content smaller than the bounds along an axis stays
// centred on it.
//
// A zoom scale of 1 is the fitted size (the whole content in view, its aspect kept); the scale
// stays between `minimumZoomScale` and `maximumZoomScale`. The content's own size, at scale 1
// of its pixels, is given with `setNaturalContentSize`; until it is, nothing shows.
#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>

namespace ui {

class PinchGestureRecognizer;
class TapGestureRecognizer;

class ZoomingScrollView : public ScrollView {
    Q_OBJECT
public:
    struct Constants {
        /// Two taps closer than this in time and distance are a double tap.
        static constexpr qint64 doubleTapMs = 350;
        static constexpr double doubleTapDistance = 40;
        /// One notch of a mouse wheel zooms by this factor.
        static constexpr double wheelNotchFactor = 1.25;
    };

    explicit ZoomingScrollView(const QRectF& frame = QRectF());

    View* contentView() const { return contentView_; }
    /// Shows `view` (which this takes) fitted, in place of the previous content view, which
    /// is deleted.
    void setContentView(View* view);
    QSizeF naturalContentSize() const { return naturalSize_; }
    /// The content's unscaled size; a new size shows it fitted again.
    void setNaturalContentSize(const QSizeF& size);

    double zoomScale() const { return zoomScale_; }
    /// Zooms to `scale` (kept within the limits) so that the content under `anchor` (in this
    /// view's visible area, from its top-left corner) stays under it.
    void setZoomScale(double scale, const QPointF& anchor);
    /// Zooms around the centre of the visible area.
    void setZoomScale(double scale);
    double minimumZoomScale() const { return minimumZoomScale_; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    /// Limits below 1 are raised to 1 (the content is never smaller than fitted), and the
    /// maximum is never below the minimum.
    void setZoomScaleLimits(double minimum, double maximum);
    /// The scale a double tap on the fitted content zooms to.
    double doubleTapZoomScale() const { return doubleTapZoomScale_; }
    void setDoubleTapZoomScale(double scale) { doubleTapZoomScale_ = scale; }

    /// Where the content view lies, in content coordinates, at the current scale.
    QRectF contentFrame() const;
    void layoutSubviews() override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void tapped(const QPointF& location);
    void pinched(const PinchGestureRecognizer& pinch);
    /// `offset` within the content's scrollable range.
    QPointF keptInRange(const QPointF& offset) const;
    /// The content's size at the current scale.
    QSizeF scaledSize() const;
    void applyZoom(double scale, const QPointF& anchor);
    void placeContent();

    View* contentView_ = nullptr;
    QSizeF naturalSize_;
    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 4;
    double doubleTapZoomScale_ = 2.5;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    double pinchScale_ = 1; // the pinch's scale when last applied
    QPointF pinchMidpoint_; // and its fingers' midpoint then, in the visible area
    qint64 lastTapMs_ = -1;
    QPointF lastTapLocation_;
    QSizeF laidOutSize_;
};

} // namespace ui
