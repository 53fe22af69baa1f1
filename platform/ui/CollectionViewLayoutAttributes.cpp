/*
 * Builds the attributes that identify one element of a collection view. The three factories share
 * one constructor and differ only in the category and kind they pass to it. Category, kind and
 * index path have no setters and so stay as constructed, while the frame and the other public
 * fields keep their defaults until a layout fills them in.
 */
#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace ui {

CollectionViewLayoutAttributes::CollectionViewLayoutAttributes(Category category,
                                                               const QString& elementKind,
                                                               const IndexPath& indexPath)
    : category_(category), kind_(elementKind), indexPath_(indexPath) {}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionViewLayoutAttributes::forCell(const IndexPath& indexPath) {
    // Cells have no kind, so category and index path are enough to identify them.
    return std::make_shared<CollectionViewLayoutAttributes>(Category::Cell, QString(), indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionViewLayoutAttributes::forSupplementaryView(const QString& kind,
                                                     const IndexPath& indexPath) {
    return std::make_shared<CollectionViewLayoutAttributes>(Category::SupplementaryView, kind,
                                                            indexPath);
}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionViewLayoutAttributes::forDecorationView(const QString& kind, const IndexPath& indexPath) {
    return std::make_shared<CollectionViewLayoutAttributes>(Category::DecorationView, kind,
                                                            indexPath);
}

} // namespace ui
