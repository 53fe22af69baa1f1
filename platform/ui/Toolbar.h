// A bar of buttons: its items side by side from the left edge, flexible spaces sharing the
// width that the buttons leave, each button's action run when it is tapped.
#pragma once

#include "platform/ui/BarItemView.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class Toolbar : public View {
    Q_OBJECT
public:
    static constexpr double height = 44;

    explicit Toolbar(const QRectF& frame = QRectF());
    /// Gives the custom views it shows back to their items.
    ~Toolbar() override;

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    /// The view that shows each item, in item order (null for spaces).
    const std::vector<View*>& itemViews() const { return itemViews_; }

    void layoutSubviews() override;
    QSizeF intrinsicContentSize() const override;

private:
    static constexpr double sideMargin = 16;
    static constexpr double itemSpacing = 8;

    std::vector<std::shared_ptr<BarButtonItem>> items_;
    std::vector<View*> itemViews_;
    std::vector<BarItemView> shownViews_;
};

} // namespace ui
