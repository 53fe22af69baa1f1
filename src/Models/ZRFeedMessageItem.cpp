/*
 * Adds a border colour to a content item and refuses to build one without it, although the content
 * part alone would accept any attributes.
 */
#include "Models/ZRFeedMessageItem.h"

#include "Extensions/ColorPalette.h"
#include "Models/JSONMapping.h"

namespace ferrolin {

ZRFeedMessageItem::ZRFeedMessageItem(const QJsonObject& json, const ui::Color& borderColor)
    : ZRFeedContentItem(json), borderColor(borderColor) {}

std::shared_ptr<ZRFeedMessageItem> ZRFeedMessageItem::fromJSON(const QJsonObject& json) {
    const std::optional<QString> border = JSONMapping::string(json, u"border_color"_qs);
    if (!border)
        return nullptr;
    // The text is known to be present here, so it can be dereferenced.
    return std::shared_ptr<ZRFeedMessageItem>(
        new ZRFeedMessageItem(json, ColorPalette::fromHex(*border)));
}

} // namespace ferrolin
