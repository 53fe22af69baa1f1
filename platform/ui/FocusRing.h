// The drawn mark of the keyboard's focus on a control or a list's row: a rounded outline in
// the tint colour around the view it marks. It is a subview of the marked view, so that it
// moves, scrolls, hides and goes with it, and it stays above the view's other subviews and
// follows its size. Around a view that draws less than its bounds (`View::focusArea`: a button
// without a background), is too small for an outline inside it (a bar's icon button) or clips
// round (an avatar), it goes a little outside what the view draws, as a subview of the nearest
// view around it that holds it whole, and follows the view's frame, visibility and end. A text
// field that draws no box of its own inside a box that it fills the height of (a rounded search
// field) is ringed around that box, following its corners. It keeps 2 points inside the
// window's edges (only its sides where a list scrolls it), and inside what the list that holds
// it can show (a card as high as a sideways row is ringed just inside its top and bottom). A wheel
// (`PickerView`) draws the ring around its middle row itself. It takes no touches.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <vector>

namespace ui {

class PickerView;

class FocusRing : public View {
    Q_OBJECT
public:
    FocusRing();

    /// Marks `view` (none: the ring is taken away and hidden).
    void mark(View* view);
    /// The view marked while it shows (a ringed wheel too); none otherwise.
    View* marked() const;
    /// Where the ring around `view` goes, in the view's coordinates: what scrolling the view
    /// into sight shows whole.
    static QRectF areaAround(const View& view);
    /// The radius of the ring's outer corners, unless the view it marks is rounded more.
    static constexpr double largestCornerRadius = 9.5;
    /// `frame`, a ring's place in `host`'s coordinates, moved in to keep clear of the window's
    /// sides, and of its top and bottom unless `host` scrolls there.
    static QRectF keptInWindow(const View& host, QRectF frame);
    /// Draws a ring inside `rect` whose outer corners have `cornerRadius`, as the focus ring is
    /// drawn.
    static void paint(QPainter& painter, const QRectF& rect,
                      double cornerRadius = largestCornerRadius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void fit();
    /// Follows `view`'s moves, visibility and new subviews.
    void watch(View* view);
    /// Stops following the marked view and its host.
    void release();

    QPointer<View> marked_;
    QPointer<PickerView> wheel_; // marked, ringing its middle row itself
    std::vector<QPointer<View>> watched_;
    double radius_ = largestCornerRadius; // of the ring's outer corners
    QMetaObject::Connection markedGone_;
};

} // namespace ui
