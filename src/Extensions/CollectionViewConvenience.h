// Which elements of a collection view a rectangle covers, as its layout places them.
#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <optional>
#include <vector>

namespace ferrolin {

/// The index paths of every element whose layout attributes the layout gives for `rect` (in
/// the collection view's coordinates), in the layout's order; none when it gives none.
inline std::optional<std::vector<ui::IndexPath>>
aapl_indexPathsForElementsInRect(ui::CollectionView& collectionView, const QRectF& rect) {
    const auto& layout = collectionView.collectionViewLayout();
    if (!layout)
        return std::nullopt;
    const auto attributes = layout->layoutAttributesForElements(rect);
    if (attributes.empty())
        return std::nullopt;
    std::vector<ui::IndexPath> indexPaths;
    indexPaths.reserve(attributes.size());
    for (const auto& element : attributes)
        indexPaths.push_back(element->indexPath());
    return indexPaths;
}

} // namespace ferrolin
