#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace ui {

BarButtonItem::BarButtonItem(const QString& title, Style style, std::function<void()> action)
    : m_title(title), m_style(style), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(const Image& image, Style style, std::function<void()> action)
    : m_image(image), m_style(style), m_action(std::move(action)) {}

BarButtonItem::BarButtonItem(View* customView) : m_customView(customView) {}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->m_systemItem = SystemItem::FlexibleSpace;
    return item;
}

void BarButtonItem::trigger() const {
    if (m_enabled && m_action)
        m_action();
}

} // namespace ui
