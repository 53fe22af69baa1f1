/*
 * Starts a decode by giving the root decoder a fresh context with the date formatter and, for a
 * whole document, the document itself.
 */
#include "platform/coding/JSONDecoder.h"

namespace coding {

JSONDecoder::JSONDecoder(const foundation::DateFormatter* dateFormatter)
    : dateFormatter_(dateFormatter) {}

Decoder JSONDecoder::decoderFor(const QJsonValue& object) const {
    if (!object.isObject() && !object.isArray())
        throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                            u"The top-level value is neither a JSON object nor an array."_qs);
    auto context = std::make_shared<Decoder::Context>();
    // Child decoders share this context, so a value deep in the document can still reach the whole
    // of it.
    context->sourceObject = object;
    context->dateFormatter = dateFormatter_;
    return Decoder(object, {}, std::move(context));
}

Decoder JSONDecoder::decoderAt(QJsonValue value, CodingPath codingPath) const {
    auto context = std::make_shared<Decoder::Context>();
    context->dateFormatter = dateFormatter_;
    return Decoder(std::move(value), std::move(codingPath), std::move(context));
}

} // namespace coding
