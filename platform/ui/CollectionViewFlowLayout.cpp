/*
 * Computes the frames of headers, items and footers in one pass and answers queries from the
 * stored result. `prepare` walks the sections in order with a running position along the scroll
 * direction, filling `sections_`, `contentSize_` and `preparedExtent_`. The lookups only read
 * `sections_`, so they describe the data as it was at the last `prepare`. The setters store their
 * value and invalidate, so a change shows up in the frames only once `prepare` has run again.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <cmath>

namespace ui {

namespace {
// Room for rounding when deciding whether one more item fits on a line.
constexpr double fitTolerance = 0.001;

// Keeps NaN, infinity and negative numbers out of the sums; a single NaN size would otherwise
// spread through the running position into the frames after it.
double sane(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}
} // namespace

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(const QSizeF& size) {
    itemSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF& size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF& size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setPacksLastLine(bool packs) {
    packsLastLine_ = packs;
    invalidateLayout();
}

// When scrolling vertically, going from 320x480 to 320x600 keeps the layout, while a width of 300
// drops it. The extent starts at -1, which no real width or height equals, so the first check asks
// for a layout.
bool CollectionViewFlowLayout::shouldInvalidateLayout(const QRectF& newBounds) const {
    const double extent =
        scrollDirection_ == ScrollDirection::Vertical ? newBounds.width() : newBounds.height();
    return extent != preparedExtent_;
}

void CollectionViewFlowLayout::prepare() {
    // Cleared before the view is checked, so a layout without a view answers with no elements and
    // an empty size rather than old ones.
    sections_.clear();
    contentSize_ = QSizeF();
    CollectionView* view = collectionView();
    if (!view)
        return;
    const bool vertical = scrollDirection_ == ScrollDirection::Vertical;
    // Null when there is no delegate or it is of the plain kind; the layout's own values then
    // apply throughout.
    const auto flowDelegate =
        std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    // "Across" is the direction items follow each other in a line, "along" the direction
    // lines stack in.
    auto across = [vertical](const QSizeF& size) {
        return vertical ? size.width() : size.height();
    };
    auto along = [vertical](const QSizeF& size) { return vertical ? size.height() : size.width(); };
    const double extent = across(view->size());
    preparedExtent_ = extent;

    // Shared by reference with the lambda below, which moves it on, so header, lines and footer
    // must be placed in that order.
    double position = 0;
    // A header or footer spans the view across the lines at `position`, if it has thickness.
    auto supplementary = [&](const QString& kind, int section, const QSizeF& referenceSize) {
        const double thickness = sane(along(referenceSize));
        // No thickness gives null attributes and leaves `position` where it was.
        if (thickness <= 0)
            return Attributes();
        auto attributes =
            CollectionViewLayoutAttributes::forSupplementaryView(kind, IndexPath{section, 0});
        attributes->frame = vertical ? QRectF(0, position, extent, thickness)
                                     : QRectF(position, 0, thickness, extent);
        position += thickness;
        return attributes;
    };
    const int sections = view->numberOfSections();
    for (int section = 0; section < sections; ++section) {
        Section placed;
        // An empty optional stands for both a missing delegate and one that does not answer, so
        // `value_or` covers the two cases here and in the calls below.
        placed.header = supplementary(
            CollectionView::elementKindSectionHeader, section,
            (flowDelegate ? flowDelegate->referenceSizeForHeaderInSection(view, this, section)
                          : std::nullopt)
                .value_or(headerReferenceSize_));
        const EdgeInsets inset =
            (flowDelegate ? flowDelegate->insetForSection(view, this, section) : std::nullopt)
                .value_or(sectionInset_);
        const double lineSpacing =
            (flowDelegate ? flowDelegate->minimumLineSpacingForSection(view, this, section)
                          : std::nullopt)
                .value_or(minimumLineSpacing_);
        const double itemSpacing =
            (flowDelegate ? flowDelegate->minimumInteritemSpacingForSection(view, this, section)
                          : std::nullopt)
                .value_or(minimumInteritemSpacing_);
        const double acrossStart = vertical ? inset.left : inset.top;
        const double acrossEnd = vertical ? inset.right : inset.bottom;
        // Insets larger than the view leave a room of 0 instead of a negative one.
        const double room = std::max(0.0, extent - acrossStart - acrossEnd);
        position += vertical ? inset.top : inset.left;

        const int count = view->numberOfItems(section);
        // Sizes are collected first because breaking lines looks ahead; this way the delegate is
        // asked once per item.
        std::vector<QSizeF> sizes;
        sizes.reserve(count);
        for (int item = 0; item < count; ++item) {
            const QSizeF asked =
                (flowDelegate ? flowDelegate->sizeForItem(view, this, IndexPath{section, item})
                              : std::nullopt)
                    .value_or(itemSize_);
            sizes.emplace_back(sane(asked.width()), sane(asked.height()));
        }

        std::vector<Attributes>& items = placed.items;
        items.reserve(count);
        std::optional<double> lineGap; // the spacing of the last full line of several items
        // The first item is taken without a check, so the loop moves on even when an item is wider
        // than the room. With room 340, items 100 wide and spacing 10, a line grows 100, 210, 320
        // and stops before 430, holding three items.
        for (int first = 0; first < count;) {
            double used = across(sizes[first]);
            double thickness = along(sizes[first]);
            int end = first + 1;
            while (end < count && used + itemSpacing + across(sizes[end]) <= room + fitTolerance) {
                used += itemSpacing + across(sizes[end]);
                thickness = std::max(thickness, along(sizes[end]));
                ++end;
            }
            // Line spacing goes between lines only, not above the first.
            if (first > 0)
                position += lineSpacing;
            const int inLine = end - first;
            double cross = acrossStart;
            double gap = 0;
            // Tests whether one more item as wide as the last would fit. With five items in the
            // example above, the second line uses 210, and 210 + 10 + 100 = 320 still fits in 340.
            const bool roomForMore =
                end == count && used + itemSpacing + across(sizes[end - 1]) <= room + fitTolerance;
            // A section's only line is not packed, as `first` is 0 there. In the example the
            // second line takes the gap of 20 from the first, so its items start at 0 and 120,
            // right under those above.
            if (packsLastLine_ && first > 0 && roomForMore) {
                gap = lineGap.value_or(itemSpacing);
            } else if (inLine == 1) {
                // The lower limit of 0 keeps an item wider than the room at the line's start
                // instead of moving it before the inset.
                cross += std::max(0.0, (room - used) / 2);
            } else {
                double widths = 0;
                for (int item = first; item < end; ++item)
                    widths += across(sizes[item]);
                // At least two items reach this branch, so the divisor is not 0. In the example,
                // (340 - 300) / 2 gives a gap of 20.
                gap = (room - widths) / (inLine - 1);
                lineGap = gap;
            }
            for (int item = first; item < end; ++item) {
                const QSizeF size = sizes[item];
                const double offset = position + (thickness - along(size)) / 2;
                auto attributes = CollectionViewLayoutAttributes::forCell(IndexPath{section, item});
                attributes->frame = vertical ? QRectF(QPointF(cross, offset), size)
                                             : QRectF(QPointF(offset, cross), size);
                items.push_back(std::move(attributes));
                cross += across(size) + gap;
            }
            position += thickness;
            first = end;
        }
        position += vertical ? inset.bottom : inset.right;
        placed.footer = supplementary(
            CollectionView::elementKindSectionFooter, section,
            (flowDelegate ? flowDelegate->referenceSizeForFooterInSection(view, this, section)
                          : std::nullopt)
                .value_or(footerReferenceSize_));
        sections_.push_back(std::move(placed));
    }
    // Across the lines the content is as large as the view, even if an item sticks out further.
    contentSize_ = vertical ? QSizeF(extent, position) : QSizeF(position, extent);
}

std::vector<CollectionViewLayout::Attributes>
CollectionViewFlowLayout::layoutAttributesForElements(const QRectF& rect) {
    std::vector<Attributes> found;
    auto add = [&](const Attributes& attributes) {
        // Headers and footers can be null here. `intersects` is false for frames without width or
        // height and for frames that merely touch the edge of `rect`, so such elements are left
        // out.
        if (attributes && attributes->frame.intersects(rect))
            found.push_back(attributes);
    };
    for (const Section& section : sections_) {
        add(section.header);
        for (const auto& attributes : section.items)
            add(attributes);
        add(section.footer);
    }
    return found;
}

// Checks the path against the prepared sections rather than the view's current data, and gives
// null for a path outside them.
CollectionViewLayout::Attributes
CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= int(sections_.size()))
        return nullptr;
    const auto& items = sections_[indexPath.section].items;
    if (indexPath.item < 0 || indexPath.item >= int(items.size()))
        return nullptr;
    return items[indexPath.item];
}

// Null can mean an unknown kind, a path outside the prepared sections, or a section whose header
// or footer has no thickness.
CollectionViewLayout::Attributes
CollectionViewFlowLayout::layoutAttributesForSupplementaryView(const QString& kind,
                                                               const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= int(sections_.size()) || indexPath.item != 0)
        return nullptr;
    const Section& section = sections_[indexPath.section];
    if (kind == CollectionView::elementKindSectionHeader)
        return section.header;
    if (kind == CollectionView::elementKindSectionFooter)
        return section.footer;
    return nullptr;
}

} // namespace ui
