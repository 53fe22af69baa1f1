// The bar at the top of a navigation stack: the top controller's title (or title view),
// its bar buttons, and a back button when there is a controller under it.
//
// Subclasses may change hit testing (a bar that lets touches through to views under it).
#pragma once

#include "platform/ui/BarItemView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <QPointer>

namespace ui {

class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr double height = 44;

    explicit NavigationBar(const QRectF& frame = QRectF());
    /// Gives the custom views it shows back to their items.
    ~NavigationBar() override;

    /// Shows `item`; `backItem` is the item under it (none: no back button).
    void setItems(NavigationItem* item, NavigationItem* backItem);
    std::function<void()> onBack;

    /// Makes the item a bar shows as its own back button, running `back` when tapped, so an
    /// app's bars can show the same back button as the back items its screens make themselves.
    /// The bar gives the item the back title of the item under the top one, when that has one.
    using BackItemMaker = std::function<std::shared_ptr<BarButtonItem>(const NavigationBar& bar,
                                                                       std::function<void()> back)>;
    /// For every bar from its next rebuild; unset, a bar shows "‹ " and the title under it.
    static void setBackItemMaker(BackItemMaker maker);

    const Color& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const Color& color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    /// The hairline under the bar; a null image shows the standard line, an empty (clear)
    /// image hides it.
    void setShadowImage(const std::optional<Image>& image);
    void setBackgroundImage(const Image& image);
    void setTitleTextAttributes(const TextAttributes& attributes);

    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void rebuild();
    /// The back button, titled after the item under the top one.
    BarItemView makeBackButton();
    /// What the bar shows for its item, left to right.
    std::vector<View*> shownItemViews() const;

    NavigationItem* item_ = nullptr;
    NavigationItem* backItem_ = nullptr;
    Label* titleLabel_;
    // A title view without an intrinsic size keeps the size its owner gave it; the bar only
    // narrows it to the room there is, so a layout while the bar is still narrow (before the
    // window has its width) must not become the view's size for good.
    QPointer<View> titleView_;
    QSizeF titleViewSize_;    // the size its owner gave it
    QSizeF titleViewLaidOut_; // the size the last layout gave it
    QPointer<View> shownTitleView_;
    std::vector<BarItemView> leftViews_;
    std::vector<BarItemView> rightViews_;
    std::shared_ptr<BarButtonItem> ownBackItem_; // what the back item maker made
    Color barTintColor_ = Color::white(0.97);
    bool translucent_ = true;
    std::optional<Image> shadowImage_;
    Image backgroundImage_;
    TextAttributes titleAttributes_;
};

} // namespace ui
