// Decodes a parsed JSON document into typed values, with one date formatter for every date and
// with the document at hand for values that keep their own JSON (Decoder::sourceObject).
//
// Each decode gets its own context, so one decoder may run several decodes at once.
#pragma once

#include "platform/coding/Decoder.h"

namespace coding {

class JSONDecoder {
public:
    /// `dateFormatter` reads every date; it must outlive the decoder. Null reads no dates.
    explicit JSONDecoder(const foundation::DateFormatter* dateFormatter);

    /// Decodes `object`, a parsed JSON object or array; throws DecodingError, including for a
    /// top-level value that is neither (it has no JSON text of its own).
    template <typename T> T decode(const QJsonValue& object) const {
        return decoderFor(object).template decodeAs<T>();
    }

    /// The root decoder of `object`, with `object` as the source of every element.
    Decoder decoderFor(const QJsonValue& object) const;
    /// A decoder of `value`, taken out of a document at `codingPath`: for a long document read a
    /// part at a time, each part freed once read, so the document is not kept whole as a
    /// source (a value that keeps its own JSON finds none).
    Decoder decoderAt(QJsonValue value, CodingPath codingPath) const;

private:
    const foundation::DateFormatter* dateFormatter_;
};

} // namespace coding
