// The drawn mark of the keyboard's focus on a control or a list's row: a rounded outline in
// the tint colour around the view it marks. It is a subview of the marked view, so that it
// moves, scrolls, hides and goes with it, and it stays above the view's other subviews and
// follows its size; around a view too small for an outline inside it (a bar's icon button) it
// is a subview of the view's superview, a little outside the view, and follows the view's
// frame, visibility and end. It takes no touches.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {

class FocusRing : public View {
    Q_OBJECT
public:
    FocusRing();

    /// Marks `view` (none: the ring is taken away and hidden).
    void mark(View* view);
    View* marked() const;
    /// Draws a ring inside `rect`, as the focus ring is drawn.
    static void paint(QPainter& painter, const QRectF& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void fit();
    /// Stops following the marked view and its host.
    void release();

    QPointer<View> marked_;
    QMetaObject::Connection markedGone_;
};

} // namespace ui
