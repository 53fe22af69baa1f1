// Decodes the parsed body of a service response into typed values, with the service's one
// date format ("yyyy-MM-dd'T'HH:mm:ssZZZZZ", en_US_POSIX) and with the body at hand for
// elements that keep their own JSON (ItemWithJsonSource).
//
// Each decode gets its own context, so one decoder may run several decodes at once.
#pragma once

#include "API/Decoder.h"

namespace ferrolin {

class ZRJSONDecoder {
public:
    ZRJSONDecoder();

    /// Decodes `object`, a parsed JSON object or array; throws DecodingError, including for a
    /// top-level value that is neither (it has no JSON text of its own).
    template <typename T> T decode(const QJsonValue& object) const {
        return decoderFor(object).template decodeAs<T>();
    }

    /// The root decoder of `object`, with `object` as the source of every element.
    Decoder decoderFor(const QJsonValue& object) const;

private:
    const foundation::DateFormatter* dateFormatter_;
};

} // namespace ferrolin
