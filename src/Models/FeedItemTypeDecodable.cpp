/*
 * Converts the kinds of feed elements to and from their "type" texts and decodes them, with one
 * local table behind all three operations.
 */
#include "Models/FeedItemTypeDecodable.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

// A new kind needs a row here and in the header's RawValues table, with the size 9 raised in both.
// Texts can differ from the enumerator names: videoContent is "content_video".
constexpr RawValueTable<FeedItemTypeDecodable, 9> feedItemTypeDecodableTable = {
    "FeedItemTypeDecodable",
    {{
        {FeedItemTypeDecodable::question, u"question"},
        {FeedItemTypeDecodable::onboarding, u"onboarding"},
        {FeedItemTypeDecodable::welcomeVideo, u"welcome_video"},
        {FeedItemTypeDecodable::content, u"content"},
        {FeedItemTypeDecodable::videoContent, u"content_video"},
        {FeedItemTypeDecodable::imageContent, u"content_image"},
        {FeedItemTypeDecodable::messageContent, u"content_message"},
        {FeedItemTypeDecodable::cta, u"cta"},
        {FeedItemTypeDecodable::carousel, u"carousel"},
    }}};

} // namespace

QString rawValue(FeedItemTypeDecodable value) {
    return feedItemTypeDecodableTable.rawValue(value);
}

std::optional<FeedItemTypeDecodable> feedItemTypeDecodableFromRawValue(const QString& raw) {
    return feedItemTypeDecodableTable.fromRawValue(raw);
}

} // namespace ferrolin

// Callers reach this through the coding::Decoding template, chosen by the enum type.
ferrolin::FeedItemTypeDecodable
coding::Decoding<ferrolin::FeedItemTypeDecodable>::decode(const coding::Decoder& decoder) {
    return ferrolin::feedItemTypeDecodableTable.decode(decoder);
}
