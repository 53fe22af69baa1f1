#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const QRectF& frame) : CollectionReusableView(frame) {
    m_contentView = new View(bounds());
    addSubview(m_contentView);
}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    m_contentView->setFrame(bounds());
}

} // namespace ui
