#include "Views/BackChevronBarButtonItem.h"

#include "Extensions/ImageZR.h"
#include "platform/ui/NavigationBar.h"

namespace ferrolin {

std::shared_ptr<ui::BarButtonItem> BackChevronBarButtonItem::make(const ui::NavigationBar* bar,
                                                                  std::function<void()> action) {
    const bool darkBar = bar && bar->barTintColor().toQColor().lightnessF() < 0.5;
    const ui::Color color = darkBar ? bar->tintColor() : ui::Color::black();
    const ui::Image chevron = ui::Image::named(u"chevron-back"_qs);
    auto item =
        std::make_shared<ui::BarButtonItem>(ImageZR::tinted(chevron, color).value_or(chevron),
                                            ui::BarButtonItem::Style::Plain, std::move(action));
    // A back title that a bar adds is drawn in the chevron's colour.
    item->setTintColor(color);
    // Back, or the close of a composer: what Escape does on the screen.
    item->setRespondsToEscape(true);
    return item;
}

void BackChevronBarButtonItem::installOnEveryBar() {
    ui::NavigationBar::setBackItemMaker(
        [](const ui::NavigationBar& bar, std::function<void()> back) {
            return make(&bar, std::move(back));
        });
}

} // namespace ferrolin
