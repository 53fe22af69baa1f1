// A decoded list element that keeps its own JSON next to its decoded value, so that stored
// feed items can rebuild their card models from it later.
//
// It decodes only inside a decode of ZRJSONDecoder, which provides the whole document.
#pragma once

#include "platform/coding/Decoder.h"
#include "platform/coding/SourceObjectForCodingPath.h"

#include <QByteArray>
#include <QJsonDocument>

namespace ferrolin {

template <typename T> struct ItemWithJsonSource {
    T decodable;
    /// The element's own object inside the body, written again as compact JSON.
    QByteArray json;

    static ItemWithJsonSource decode(const coding::Decoder& decoder) {
        const auto missingSource = [&decoder] {
            return coding::DecodingError(
                coding::DecodingError::Kind::dataCorrupted, decoder.codingPath(),
                u"ItemWithJsonSource requires CodingUserInfoKey.sourceObject to "
                "be properly set in userInfo"_qs);
        };
        const std::optional<QJsonValue>& source = decoder.sourceObject();
        if (!source || !(source->isObject() || source->isArray()))
            throw missingSource();
        const std::optional<QJsonValue> found =
            coding::sourceObjectForCodingPath(*source, decoder.codingPath());
        if (!found)
            throw missingSource();
        T value = decoder.decodeAs<T>();
        if (!found->isObject() && !found->isArray())
            throw coding::DecodingError(coding::DecodingError::Kind::dataCorrupted,
                                        decoder.codingPath(),
                                        u"The element is neither a JSON object nor an array."_qs);
        const QJsonDocument document =
            found->isObject() ? QJsonDocument(found->toObject()) : QJsonDocument(found->toArray());
        QByteArray json = document.toJson(QJsonDocument::Compact);
        // Kept as long as the element (stored, then read back): without the room the writer
        // grew it by, a quarter of a long element's size.
        json.squeeze();
        return ItemWithJsonSource{std::move(value), std::move(json)};
    }
};

} // namespace ferrolin
