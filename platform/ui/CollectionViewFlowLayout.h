// The line-by-line layout of a collection view: items follow each other across the view and
// wrap into lines that stack in the scroll direction (rows when scrolling vertically,
// columns when scrolling horizontally).
//
// Per section: the section header, the section inset around lines separated by the minimum
// line spacing, then the section footer. A line
// takes as many items as fit across with at least the minimum inter-item spacing between
// them (always at least one); a line of several items spreads them to fill it, a line of one
// item centres it. Items of different thickness are centred on their line. Sizes, insets and
// spacings come from the delegate where it answers (see CollectionViewDelegateFlowLayout),
// else from the layout's own values; negative or non-finite sizes count as zero.
//
// Headers and footers are supplementary views of the kinds
// CollectionView::elementKindSectionHeader and elementKindSectionFooter, at index path
// (section, 0). They span the view across the lines and are as thick as their reference
// size says in the scroll direction (its height when scrolling vertically); a section whose
// reference size has no thickness there has none.
#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/EdgeInsets.h"

#include <optional>

namespace ui {

class CollectionViewFlowLayout;

/// The collection view's delegate, when it also answers these, sizes the flow layout.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<QSizeF> sizeForItem(CollectionView* collectionView,
                                              CollectionViewLayout* layout,
                                              const IndexPath& indexPath) {
        (void)collectionView;
        (void)layout;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView* collectionView,
                                                      CollectionViewLayout* layout, int section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSection(CollectionView* collectionView,
                                                               CollectionViewLayout* layout,
                                                               int section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView* collectionView,
                                                                    CollectionViewLayout* layout,
                                                                    int section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView* collectionView,
                                                                  CollectionViewLayout* layout,
                                                                  int section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView* collectionView,
                                                                  CollectionViewLayout* layout,
                                                                  int section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
};

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);
    QSizeF itemSize() const { return itemSize_; }
    void setItemSize(const QSizeF& size);
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    QSizeF headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(const QSizeF& size);
    QSizeF footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(const QSizeF& size);
    /// A grid's look: the last line of a section that has room for more items keeps the
    /// spacing of the line above it (or the minimum spacing) from the line's start, rather
    /// than spreading its items or centring a lone one. Off by default.
    bool packsLastLine() const { return packsLastLine_; }
    void setPacksLastLine(bool packs);

    void prepare() override;
    QSizeF collectionViewContentSize() const override { return contentSize_; }
    std::vector<Attributes> layoutAttributesForElements(const QRectF& rect) override;
    Attributes layoutAttributesForItem(const IndexPath& indexPath) override;
    Attributes layoutAttributesForSupplementaryView(const QString& kind,
                                                    const IndexPath& indexPath) override;
    /// Only a change of the extent across the lines changes this layout.
    bool shouldInvalidateLayout(const QRectF& newBounds) const override;

private:
    struct Section {
        Attributes header; // null when the section has none
        std::vector<Attributes> items;
        Attributes footer;
    };

    ScrollDirection scrollDirection_ = ScrollDirection::Vertical;
    QSizeF itemSize_{50, 50};
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    QSizeF headerReferenceSize_{0, 0};
    QSizeF footerReferenceSize_{0, 0};
    bool packsLastLine_ = false;

    std::vector<Section> sections_;
    QSizeF contentSize_;
    double preparedExtent_ = -1;
};

} // namespace ui
