// What a controller shows in the tab bar: a title, an image and a selected image, a badge
// with its colour, image insets and an accessibility label.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"

#include <QString>
#include <functional>
#include <optional>

namespace ui {

class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(const QString& title, const Image& image, const Image& selectedImage)
        : m_title(title), m_image(image), m_selectedImage(selectedImage) {}

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) {
        m_title = title;
        changed();
    }
    const Image& image() const { return m_image; }
    void setImage(const Image& image) {
        m_image = image;
        changed();
    }
    const Image& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const Image& image) {
        m_selectedImage = image;
        changed();
    }
    /// The badge's text; none hides the badge.
    const std::optional<QString>& badgeValue() const { return m_badgeValue; }
    void setBadgeValue(const std::optional<QString>& value) {
        m_badgeValue = value;
        changed();
    }
    const std::optional<Color>& badgeColor() const { return m_badgeColor; }
    void setBadgeColor(const std::optional<Color>& color) {
        m_badgeColor = color;
        changed();
    }
    const EdgeInsets& imageInsets() const { return m_imageInsets; }
    void setImageInsets(const EdgeInsets& insets) {
        m_imageInsets = insets;
        changed();
    }
    const QString& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const QString& label) { m_accessibilityLabel = label; }

    /// Called after every visible change (the tab bar redraws).
    std::function<void()> onChange;

private:
    void changed() const {
        if (onChange)
            onChange();
    }
    QString m_title;
    Image m_image;
    Image m_selectedImage;
    std::optional<QString> m_badgeValue;
    std::optional<Color> m_badgeColor;
    EdgeInsets m_imageInsets;
    QString m_accessibilityLabel;
};

} // namespace ui
