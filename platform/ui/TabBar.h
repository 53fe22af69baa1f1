// The bar of a tab bar controller: one item per tab with its image (tinted: the selected
// one in the tint colour, the others in the unselected tint) and its badge. Each item has an
// invisible control over its rectangle, which a tap and the keyboard's focus choose.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace ui {

class TabBar : public View {
    Q_OBJECT
public:
    static constexpr double height = 49;

    explicit TabBar(const QRectF& frame = QRectF());

    void setItems(std::vector<TabBarItem*> items);
    const std::vector<TabBarItem*>& items() const { return items_; }
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    /// Called with the index of a tapped item.
    std::function<void(int)> onItemTapped;

    const Color& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Color& color);
    const Color& unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(const Color& color);

    /// The rectangle of item `index` in the bar.
    QRectF itemRect(int index) const;
    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    std::vector<TabBarItem*> items_;
    std::vector<Control*> itemControls_;
    int selectedIndex_ = -1;
    Color barTintColor_ = Color::white(0.97);
    Color unselectedTint_ = Color::white(0.57);
};

} // namespace ui
