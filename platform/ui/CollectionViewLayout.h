// What places the elements of a collection view. A layout is prepared before it is asked
// anything (again after `invalidateLayout`), then tells the size of the content and the
// attributes of the elements in a rectangle; the collection view shows exactly those.
//
// Supplementary views (section headers and footers, for instance) belong to the data: the
// layout places them by attributes of the supplementary category and the data source gives
// their views. Custom layouts subclass this type (or the flow layout) and may add decoration
// views: views that belong to no data but to the layout, registered here by kind and placed
// by attributes of the decoration category. After a batch update that deletes items or
// sections the collection view asks, per registered kind, which decorations to remove.
#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <QPointer>
#include <QSizeF>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ui {

class CollectionReusableView;
class CollectionView;

class CollectionViewLayout {
public:
    using Attributes = std::shared_ptr<CollectionViewLayoutAttributes>;
    using DecorationFactory = std::function<CollectionReusableView*()>;

    virtual ~CollectionViewLayout() = default;

    /// The collection view that shows this layout, if any.
    CollectionView* collectionView() const { return collectionView_; }

    /// Works out what the queries below answer; runs before them whenever the layout is
    /// invalid.
    virtual void prepare() {}
    virtual QSizeF collectionViewContentSize() const { return QSizeF(); }
    /// The elements whose frames meet `rect` (content coordinates).
    virtual std::vector<Attributes> layoutAttributesForElements(const QRectF& rect) {
        (void)rect;
        return {};
    }
    virtual Attributes layoutAttributesForItem(const IndexPath& indexPath) {
        (void)indexPath;
        return nullptr;
    }
    virtual Attributes layoutAttributesForSupplementaryView(const QString& kind,
                                                            const IndexPath& indexPath) {
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    virtual Attributes layoutAttributesForDecorationView(const QString& kind,
                                                         const IndexPath& indexPath) {
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    /// The decorations of `kind` that a batch update removes; none by default.
    virtual std::vector<IndexPath> indexPathsToDeleteForDecorationView(const QString& kind) {
        (void)kind;
        return {};
    }
    /// Whether the layout must be worked out again when the visible rectangle becomes
    /// `newBounds`; only when its size changes, by default.
    virtual bool shouldInvalidateLayout(const QRectF& newBounds) const;

    /// Marks the layout for preparing again before the next query.
    void invalidateLayout();
    bool isValid() const { return valid_; }

    void registerDecorationView(const QString& kind, DecorationFactory factory);
    template <typename T> void registerDecorationView(const QString& kind) {
        registerDecorationView(kind, [] { return new T(); });
    }
    const std::map<QString, DecorationFactory>& decorationFactories() const {
        return decorationFactories_;
    }

private:
    friend class CollectionView;
    QPointer<CollectionView> collectionView_;
    std::map<QString, DecorationFactory> decorationFactories_;
    bool valid_ = false;
    QSizeF preparedSize_;
};

} // namespace ui
