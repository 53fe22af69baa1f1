#include "Models/MessageContentFeedItemDecodable.h"

#include "Extensions/HexString.h"

namespace ferrolin {

std::shared_ptr<MessageContentFeedItemDecodable>
MessageContentFeedItemDecodable::decode(const coding::Decoder& decoder) {
    std::shared_ptr<MessageContentFeedItemDecodable> item(new MessageContentFeedItemDecodable);
    item->borderColor = ui::Color::fromPacked(
        HexString::unsignedValue(decoder.decode<QString>(u"border_color"_qs)));
    item->decodeContent(decoder);
    return item;
}

} // namespace ferrolin
