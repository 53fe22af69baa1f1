// The position of a row of a table or an item of a collection: its section and its index
// within the section. Ordered by section, then by index.
#pragma once

#include <QString>
#include <compare>
#include <functional>

namespace ui {

struct IndexPath {
    int section = 0;
    int item = 0;

    static constexpr IndexPath forItem(int item, int section) { return IndexPath{section, item}; }
    static constexpr IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    /// The index within the section, as tables name it.
    constexpr int row() const { return item; }

    auto operator<=>(const IndexPath&) const = default;
    /// "[section, item]", for messages.
    QString toString() const { return QStringLiteral("[%1, %2]").arg(section).arg(item); }
};

} // namespace ui

template <> struct std::hash<ui::IndexPath> {
    std::size_t operator()(const ui::IndexPath& path) const noexcept {
        return std::hash<long long>()((static_cast<long long>(path.section) << 32) ^
                                      static_cast<unsigned>(path.item));
    }
};
