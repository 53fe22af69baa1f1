/*
 * Reads the id, then the nested cards, then the date, so with several bad members the first in
 * this order is reported.
 */
#include "Models/CarouselFeedItemDecodable.h"

namespace ferrolin {

CarouselFeedItemDecodable CarouselFeedItemDecodable::decode(const coding::Decoder& decoder) {
    CarouselFeedItemDecodable carousel;
    carousel.carouselId = decoder.decode<qint64>(u"id"_qs);
    carousel.cards = decoder.decode<std::vector<AnyFeedItemDecodable>>(u"cards"_qs);
    carousel.publishedAt = decoder.decode<QDateTime>(u"published_at"_qs);
    return carousel;
}

} // namespace ferrolin
