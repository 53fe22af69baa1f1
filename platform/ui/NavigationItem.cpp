#include "platform/ui/NavigationItem.h"

#include "platform/ui/View.h"

namespace ui {

void NavigationItem::changed() const {
    if (onChange)
        onChange();
}

void NavigationItem::setTitle(const QString& title) {
    m_title = title;
    changed();
}

void NavigationItem::setTitleView(View* view) {
    m_titleView = view;
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_left = std::move(items);
    changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setLeftBarButtonItems(item ? std::vector{item} : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    m_right = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setRightBarButtonItems(item ? std::vector{item}
                                : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setHidesBackButton(bool hides) {
    m_hidesBackButton = hides;
    changed();
}

void NavigationItem::setBackButtonTitle(const QString& title) {
    m_backButtonTitle = title;
    changed();
}

} // namespace ui
