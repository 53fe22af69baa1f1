/*
 * Decodes the required border colour before the shared content members, so a payload that lacks it
 * fails before any content is read.
 */
#include "Models/MessageContentFeedItemDecodable.h"

#include "Extensions/ColorPalette.h"

namespace ferrolin {

std::shared_ptr<MessageContentFeedItemDecodable>
MessageContentFeedItemDecodable::decode(const coding::Decoder& decoder) {
    // The constructor is private, so std::make_shared could not call it; this member function can
    // use new directly.
    std::shared_ptr<MessageContentFeedItemDecodable> item(new MessageContentFeedItemDecodable);
    item->borderColor = ColorPalette::fromHex(decoder.decode<QString>(u"border_color"_qs));
    item->decodeContent(decoder);
    return item;
}

} // namespace ferrolin
