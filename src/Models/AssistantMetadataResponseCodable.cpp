/*
 * Maps the paging block and its page of four numbers to and from JSON.
 */
#include "Models/AssistantMetadataResponseCodable.h"

namespace ferrolin {

AssistantResponseMetadataPageCodable
AssistantResponseMetadataPageCodable::decode(const coding::Decoder& d) {
    // The values fill the members in declaration order. All four have the same type, so swapping
    // two would still compile and silently exchange, say, the page size and the page number.
    return {d.decode<qint64>(u"size"_qs), d.decode<qint64>(u"number"_qs),
            d.decode<qint64>(u"total"_qs), d.decode<qint64>(u"total_records"_qs)};
}

QJsonObject AssistantResponseMetadataPageCodable::toJSON() const {
    return QJsonObject{{u"size"_qs, size},
                       {u"number"_qs, number},
                       {u"total"_qs, total},
                       {u"total_records"_qs, totalRecords}};
}

AssistantMetadataResponseCodable
AssistantMetadataResponseCodable::decode(const coding::Decoder& d) {
    return {d.decodeIfPresent<AssistantResponseMetadataPageCodable>(u"page"_qs)};
}

// A block without a page is written as an empty object, which reads back as the same value.
QJsonObject AssistantMetadataResponseCodable::toJSON() const {
    QJsonObject json;
    if (page)
        json.insert(u"page"_qs, page->toJSON());
    return json;
}

} // namespace ferrolin
