#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace ui {

bool CollectionViewLayout::shouldInvalidateLayout(const QRectF& newBounds) const {
    return newBounds.size() != m_preparedSize;
}

void CollectionViewLayout::invalidateLayout() {
    m_valid = false;
    if (m_collectionView)
        m_collectionView->setNeedsLayout();
}

void CollectionViewLayout::registerDecorationView(const QString& kind, DecorationFactory factory) {
    m_decorationFactories[kind] = std::move(factory);
}

} // namespace ui
