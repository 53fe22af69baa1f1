// Feed pages and their elements as the service sends them: a page decodes (or fails as a
// whole with a decoding error), each element becomes the record the store keeps, and each
// record becomes the card the feed shows.
#include "API/ZRJSONDecoder.h"
#include "Lib/StoreRecordTypes.h"
#include "Models/ActivitiesDecodable.h"
#include "Models/BookmarksDecodable.h"
#include "Models/FeedDecodable.h"
#include "Models/FeedItemObject.h"
#include "Models/SubmissionsDecodable.h"
#include "Models/ZRFeedItem.h"
#include "platform/coding/DecodingError.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;

namespace {

using Elements = std::vector<ItemWithJsonSource<AnyFeedItemDecodable>>;

/// The elements of `body` read as the page shape that `shape` picks.
Elements decodePage(const QJsonObject& body, std::uint8_t shape) {
    const ZRJSONDecoder decoder;
    switch (shape % 4) {
    case 0:
        return decoder.decode<FeedDecodable>(body).items;
    case 1:
        return decoder.decode<BookmarksDecodable>(body).items;
    case 2:
        return decoder.decode<ActivitiesDecodable>(body).items;
    default:
        return decoder.decode<SubmissionsDecodable>(body).items;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    static const bool registered = (StoreRecordTypes::registerAll(), true);
    (void)registered;
    if (size < 1)
        return 0;
    const QJsonObject body = QJsonDocument::fromJson(fuzz::bytes(data + 1, size - 1)).object();
    ZRFeedItem::items(body);
    Elements elements;
    try {
        elements = decodePage(body, data[0]);
    } catch (const coding::DecodingError&) {
        return 0;
    }
    for (const auto& element : elements) {
        const FeedItemObject record(element);
        ZRFeedItem::item(record);
    }
    return 0;
}
