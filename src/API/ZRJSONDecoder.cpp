#include "API/ZRJSONDecoder.h"

#include "Extensions/DateFormatters.h"

namespace ferrolin {

ZRJSONDecoder::ZRJSONDecoder() : dateFormatter_(&DateFormatters::apiResponse()) {}

Decoder ZRJSONDecoder::decoderFor(const QJsonValue& object) const {
    if (!object.isObject() && !object.isArray())
        throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                            u"The top-level value is neither a JSON object nor an array."_qs);
    auto context = std::make_shared<Decoder::Context>();
    context->sourceObject = object;
    context->dateFormatter = dateFormatter_;
    return Decoder(object, {}, std::move(context));
}

} // namespace ferrolin
