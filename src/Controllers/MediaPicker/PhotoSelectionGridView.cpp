/*
 * Draws the collection view as usual and then, on top, the parts of its subviews that overflow
 * their bounds.
 */
#include "Controllers/MediaPicker/PhotoSelectionGridView.h"

#include "platform/ui/SubviewOverflow.h"

namespace ferrolin {

void PhotoSelectionGridView::draw(QPainter& painter, const QRectF& rect) {
    ui::CollectionView::draw(painter, rect);
    ui::drawSubviewOverflow(*this, painter);
}

} // namespace ferrolin
