/*
 * Gives the cell one child view at construction and resizes it to the cell's bounds on each layout
 * pass.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const QRectF& frame) : CollectionReusableView(frame) {
    contentView_ = new View(bounds());
    addSubview(contentView_);
}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    contentView_->setFrame(bounds());
}

} // namespace ui
