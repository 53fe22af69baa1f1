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
        : title_(title), image_(image), selectedImage_(selectedImage) {}

    const QString& title() const { return title_; }
    void setTitle(const QString& title) {
        title_ = title;
        changed();
    }
    const Image& image() const { return image_; }
    void setImage(const Image& image) {
        image_ = image;
        changed();
    }
    const Image& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const Image& image) {
        selectedImage_ = image;
        changed();
    }
    /// The badge's text; none hides the badge.
    const std::optional<QString>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::optional<QString>& value) {
        badgeValue_ = value;
        changed();
    }
    const std::optional<Color>& badgeColor() const { return badgeColor_; }
    void setBadgeColor(const std::optional<Color>& color) {
        badgeColor_ = color;
        changed();
    }
    const EdgeInsets& imageInsets() const { return imageInsets_; }
    void setImageInsets(const EdgeInsets& insets) {
        imageInsets_ = insets;
        changed();
    }
    const QString& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const QString& label) { accessibilityLabel_ = label; }

    /// Called after every visible change (the tab bar redraws).
    std::function<void()> onChange;

private:
    void changed() const {
        if (onChange)
            onChange();
    }
    QString title_;
    Image image_;
    Image selectedImage_;
    std::optional<QString> badgeValue_;
    std::optional<Color> badgeColor_;
    EdgeInsets imageInsets_;
    QString accessibilityLabel_;
};

} // namespace ui
