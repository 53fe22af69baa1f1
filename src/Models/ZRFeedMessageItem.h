// The card model of a message element: a content item drawn with a coloured border.
#pragma once

#include "Models/ZRFeedContentItem.h"
#include "platform/ui/Color.h"

#include <memory>

namespace ferrolin {

class ZRFeedMessageItem : public ZRFeedContentItem {
public:
    /// The item of an element's attributes, or null without a text "border_color".
    static std::shared_ptr<ZRFeedMessageItem> fromJSON(const QJsonObject& json);

    /// The border colour as parsed from its hexadecimal text ("#RRGGBB"); opaque black for a
    /// text without hexadecimal digits.
    ui::Color borderColor;

private:
    ZRFeedMessageItem(const QJsonObject& json, const ui::Color& borderColor);
};

} // namespace ferrolin
