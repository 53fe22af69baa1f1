#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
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

Button* makeBarButton(const std::shared_ptr<BarButtonItem>& item, const Color& tint) {
    auto* button = new Button();
    button->setTitle(item->title());
    button->setImage(item->image());
    button->setTitleColor(tint);
    button->titleLabel()->setFont(Font::system(17, item->style() == BarButtonItem::Style::Done
                                                       ? Font::Weight::Semibold
                                                       : Font::Weight::Regular));
    button->setEnabled(item->isEnabled());
    button->setAccessibilityLabel(item->accessibilityLabel());
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addAction(ControlEvent::TouchUpInside, [weakItem] {
        if (auto shown = weakItem.lock())
            shown->trigger();
    });
    return button;
}

} // namespace ui
