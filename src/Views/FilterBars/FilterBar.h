// A bar of feed filters: its items, the selected one, and stepping to the next or previous
// item, which never wraps around from one end to the other.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace ferrolin {

template <typename Item> class FilterBar {
public:
    virtual ~FilterBar() = default;

    virtual const std::vector<Item>& items() const = 0;
    virtual void setItems(std::vector<Item> items) = 0;
    virtual std::optional<Item> selectedItem() const = 0;
    virtual void setSelectedItem(const std::optional<Item>& item) = 0;

    /// Selects the item after the selected one, when there is one.
    void selectNext() { step(+1); }
    /// Selects the item before the selected one, when there is one.
    void selectPrevious() { step(-1); }

private:
    void step(int direction) {
        const std::optional<Item> selected = selectedItem();
        if (!selected)
            return;
        const auto found = std::find(items().begin(), items().end(), *selected);
        if (found == items().end())
            return;
        const long index = long(found - items().begin()) + direction;
        // The list is read again for the count and the element.
        if (index >= 0 && index < long(items().size()))
            setSelectedItem(items()[size_t(index)]);
    }
};

} // namespace ferrolin
