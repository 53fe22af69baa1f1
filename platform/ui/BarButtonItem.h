// A button of a navigation bar or tool bar: a title or an image (or a custom view), a style,
// and the action run when it is tapped. Flexible space spreads the items of a tool bar.
#pragma once

#include "platform/ui/Image.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class Button;
class View;

class BarButtonItem {
public:
    enum class Style { Plain, Done };
    enum class SystemItem { None, FlexibleSpace, FixedSpace };

    BarButtonItem(const QString& title, Style style, std::function<void()> action);
    BarButtonItem(const Image& image, Style style, std::function<void()> action);
    /// An item that shows `view`. The item owns it: a bar shows it while it shows the item,
    /// takes it out when it stops, and the view is deleted with the item (unless it is then
    /// in a superview, which deletes it in its turn). A view belongs to one item at a time.
    explicit BarButtonItem(View* customView);
    ~BarButtonItem();
    BarButtonItem(const BarButtonItem&) = delete;
    BarButtonItem& operator=(const BarButtonItem&) = delete;
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    const Image& image() const { return image_; }
    Style style() const { return style_; }
    SystemItem systemItem() const { return systemItem_; }
    View* customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    /// Also enables or disables the buttons that bars show for the item now.
    void setEnabled(bool enabled);
    QString accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }
    /// The item's own tint; none takes the bar's.
    const std::optional<Color>& tintColor() const { return tintColor_; }
    void setTintColor(const std::optional<Color>& color) { tintColor_ = color; }
    /// A close or cancel item: Escape on a hardware keyboard taps the button a bar shows for
    /// it (`Control::respondsToEscape`).
    bool respondsToEscape() const { return respondsToEscape_; }
    void setRespondsToEscape(bool responds);
    /// Runs the action (the bar calls this on a tap).
    void trigger() const;

private:
    BarButtonItem() = default;
    void forEachButton(const std::function<void(Button&)>& change);
    QString title_;
    Image image_;
    Style style_ = Style::Plain;
    SystemItem systemItem_ = SystemItem::None;
    QPointer<View> customView_;
    bool enabled_ = true;
    bool respondsToEscape_ = false;
    QString accessibilityLabel_;
    std::optional<Color> tintColor_;
    std::function<void()> action_;
    /// The buttons made for the item (makeBarButton) that still exist.
    std::vector<QPointer<Button>> buttons_;

    friend Button* makeBarButton(const std::shared_ptr<BarButtonItem>& item, const Color& tint);
};

/// The button a bar shows for `item`: its title, and its image unless drawn in its original
/// colours, in the item's tint or else `tint`; bold when it is a Done item; running the item's
/// action on a tap for as long as the item lives.
Button* makeBarButton(const std::shared_ptr<BarButtonItem>& item, const Color& tint);

} // namespace ui
