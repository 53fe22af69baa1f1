/*
 * Keeps a layout's validity flag and decoration factories; invalidating computes nothing, it only
 * clears the flag and asks the view, if any, for a layout pass.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionView.h"

namespace ui {

bool CollectionViewLayout::shouldInvalidateLayout(const QRectF& newBounds) const {
    return newBounds.size() != preparedSize_;
}

void CollectionViewLayout::invalidateLayout() {
    valid_ = false;
    if (collectionView_)
        collectionView_->setNeedsLayout();
}

void CollectionViewLayout::registerDecorationView(const QString& kind, DecorationFactory factory) {
    // Registering a kind again replaces its factory.
    decorationFactories_[kind] = std::move(factory);
}

} // namespace ui
