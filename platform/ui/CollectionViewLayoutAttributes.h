// Where a layout puts one element of a collection view: a cell (by index path), or a
// supplementary or decoration view (by kind and index path), with its frame in content
// coordinates.
//
// Layouts hand out shared attributes and may keep them; layouts with more to say about an
// element subclass this type, and the element's view reads the subclass in `apply`.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QRectF>
#include <QString>
#include <memory>

namespace ui {

class CollectionViewLayoutAttributes {
public:
    enum class Category { Cell, SupplementaryView, DecorationView };

    CollectionViewLayoutAttributes(Category category, const QString& elementKind,
                                   const IndexPath& indexPath);
    virtual ~CollectionViewLayoutAttributes() = default;

    static std::shared_ptr<CollectionViewLayoutAttributes> forCell(const IndexPath& indexPath);
    static std::shared_ptr<CollectionViewLayoutAttributes>
    forSupplementaryView(const QString& kind, const IndexPath& indexPath);
    static std::shared_ptr<CollectionViewLayoutAttributes>
    forDecorationView(const QString& kind, const IndexPath& indexPath);

    Category representedElementCategory() const { return category_; }
    /// The supplementary or decoration kind; empty for cells.
    const QString& representedElementKind() const { return kind_; }
    const IndexPath& indexPath() const { return indexPath_; }

    QRectF frame;
    double alpha = 1;
    bool isHidden = false;
    /// Elements with a higher z index are shown above those with a lower one.
    int zIndex = 0;

private:
    Category category_;
    QString kind_;
    IndexPath indexPath_;
};

} // namespace ui
