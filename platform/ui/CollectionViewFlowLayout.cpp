#include "platform/ui/CollectionViewFlowLayout.h"

#include <cmath>

namespace ui {

namespace {
// Room for rounding when deciding whether one more item fits on a line.
constexpr double fitTolerance = 0.001;

double sane(double value) {
    return std::isfinite(value) && value > 0 ? value : 0;
}
} // namespace

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    m_scrollDirection = direction;
    invalidateLayout();
}

void CollectionViewFlowLayout::setItemSize(const QSizeF& size) {
    m_itemSize = size;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    m_minimumLineSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    m_minimumInteritemSpacing = spacing;
    invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    m_sectionInset = inset;
    invalidateLayout();
}

bool CollectionViewFlowLayout::shouldInvalidateLayout(const QRectF& newBounds) const {
    const double extent =
        m_scrollDirection == ScrollDirection::Vertical ? newBounds.width() : newBounds.height();
    return extent != m_preparedExtent;
}

void CollectionViewFlowLayout::prepare() {
    m_items.clear();
    m_contentSize = QSizeF();
    CollectionView* view = collectionView();
    if (!view)
        return;
    const bool vertical = m_scrollDirection == ScrollDirection::Vertical;
    const auto flowDelegate =
        std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    // "Across" is the direction items follow each other in a line, "along" the direction
    // lines stack in.
    auto across = [vertical](const QSizeF& size) {
        return vertical ? size.width() : size.height();
    };
    auto along = [vertical](const QSizeF& size) { return vertical ? size.height() : size.width(); };
    const double extent = across(view->size());
    m_preparedExtent = extent;

    double position = 0;
    const int sections = view->numberOfSections();
    for (int section = 0; section < sections; ++section) {
        const EdgeInsets inset =
            (flowDelegate ? flowDelegate->insetForSection(view, this, section) : std::nullopt)
                .value_or(m_sectionInset);
        const double lineSpacing =
            (flowDelegate ? flowDelegate->minimumLineSpacingForSection(view, this, section)
                          : std::nullopt)
                .value_or(m_minimumLineSpacing);
        const double itemSpacing =
            (flowDelegate ? flowDelegate->minimumInteritemSpacingForSection(view, this, section)
                          : std::nullopt)
                .value_or(m_minimumInteritemSpacing);
        const double acrossStart = vertical ? inset.left : inset.top;
        const double acrossEnd = vertical ? inset.right : inset.bottom;
        const double room = std::max(0.0, extent - acrossStart - acrossEnd);
        position += vertical ? inset.top : inset.left;

        const int count = view->numberOfItems(section);
        std::vector<QSizeF> sizes;
        sizes.reserve(count);
        for (int item = 0; item < count; ++item) {
            const QSizeF asked =
                (flowDelegate ? flowDelegate->sizeForItem(view, this, IndexPath{section, item})
                              : std::nullopt)
                    .value_or(m_itemSize);
            sizes.emplace_back(sane(asked.width()), sane(asked.height()));
        }

        std::vector<Attributes> items;
        items.reserve(count);
        for (int first = 0; first < count;) {
            double used = across(sizes[first]);
            double thickness = along(sizes[first]);
            int end = first + 1;
            while (end < count && used + itemSpacing + across(sizes[end]) <= room + fitTolerance) {
                used += itemSpacing + across(sizes[end]);
                thickness = std::max(thickness, along(sizes[end]));
                ++end;
            }
            if (first > 0)
                position += lineSpacing;
            const int inLine = end - first;
            double cross = acrossStart;
            double gap = 0;
            if (inLine == 1) {
                cross += std::max(0.0, (room - used) / 2);
            } else {
                double widths = 0;
                for (int item = first; item < end; ++item)
                    widths += across(sizes[item]);
                gap = (room - widths) / (inLine - 1);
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
        m_items.push_back(std::move(items));
    }
    m_contentSize = vertical ? QSizeF(extent, position) : QSizeF(position, extent);
}

std::vector<CollectionViewLayout::Attributes>
CollectionViewFlowLayout::layoutAttributesForElements(const QRectF& rect) {
    std::vector<Attributes> found;
    for (const auto& section : m_items)
        for (const auto& attributes : section)
            if (attributes->frame.intersects(rect))
                found.push_back(attributes);
    return found;
}

CollectionViewLayout::Attributes
CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= int(m_items.size()))
        return nullptr;
    const auto& section = m_items[indexPath.section];
    if (indexPath.item < 0 || indexPath.item >= int(section.size()))
        return nullptr;
    return section[indexPath.item];
}

} // namespace ui
