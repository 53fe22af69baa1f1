// The drawn mark of the keyboard's focus on a control or a list's row: a rounded outline in
// the tint colour over the whole of the view it marks. It is a subview of the marked view, so
// that it moves, scrolls, hides and goes with it, and it stays above the view's other
// subviews and follows its size. It takes no touches.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class FocusRing : public View {
    Q_OBJECT
public:
    FocusRing();

    /// Marks `view` (none: the ring is taken away and hidden).
    void mark(View* view);
    View* marked() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void fit();
};

} // namespace ui
