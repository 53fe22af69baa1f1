// A button of a navigation bar or tool bar: a title or an image (or a custom view), a style,
// and the action run when it is tapped. Flexible space spreads the items of a tool bar.
#pragma once

#include "platform/ui/Image.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace ui {

class Button;
class View;

class BarButtonItem {
public:
    enum class Style { Plain, Done };
    enum class SystemItem { None, FlexibleSpace, FixedSpace };

    BarButtonItem(const QString& title, Style style, std::function<void()> action);
    BarButtonItem(const Image& image, Style style, std::function<void()> action);
    /// An item that shows `view` (owned by the bar once shown).
    explicit BarButtonItem(View* customView);
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const Image& image() const { return m_image; }
    Style style() const { return m_style; }
    SystemItem systemItem() const { return m_systemItem; }
    View* customView() const { return m_customView; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    QString accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const QString& label) { m_accessibilityLabel = label; }
    /// Runs the action (the bar calls this on a tap).
    void trigger() const;

private:
    BarButtonItem() = default;
    QString m_title;
    Image m_image;
    Style m_style = Style::Plain;
    SystemItem m_systemItem = SystemItem::None;
    QPointer<View> m_customView;
    bool m_enabled = true;
    QString m_accessibilityLabel;
    std::function<void()> m_action;
};

/// The button a bar shows for `item`: its title or image in `tint`, bold when it is a Done
/// item, running the item's action on a tap for as long as the item lives.
Button* makeBarButton(const std::shared_ptr<BarButtonItem>& item, const Color& tint);

} // namespace ui
