// The card model of a message element: a content item drawn with a coloured border.
#pragma once

#include "Models/ZRFeedContentItem.h"

#include <memory>

namespace ferrolin {

class ZRFeedMessageItem : public ZRFeedContentItem {
public:
    /// The item of an element's attributes, or null without a text "border_color".
    static std::shared_ptr<ZRFeedMessageItem> fromJSON(const QJsonObject& json);

    /// The border colour as parsed from its hexadecimal text (0xRRGGBB for "#RRGGBB"); 0 for a
    /// text without hexadecimal digits.
    quint64 borderColor = 0;

private:
    ZRFeedMessageItem(const QJsonObject& json, quint64 borderColor);
};

} // namespace ferrolin
