/*
 * Maps the subtype to its text and back, and decodes it from a payload, all through one constant
 * table. A new case needs a row and a larger size here, and the same in the header's RawValues
 * table.
 */
#include "Models/CallToActionSubtype.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<CallToActionSubtype, 1> callToActionSubtypeTable = {
    "CallToActionSubtype",
    {{
        {CallToActionSubtype::channelFollow, u"channel_follow"},
    }}};

} // namespace

QString rawValue(CallToActionSubtype value) {
    return callToActionSubtypeTable.rawValue(value);
}

std::optional<CallToActionSubtype> callToActionSubtypeFromRawValue(const QString& raw) {
    return callToActionSubtypeTable.fromRawValue(raw);
}

} // namespace ferrolin

ferrolin::CallToActionSubtype
coding::Decoding<ferrolin::CallToActionSubtype>::decode(const coding::Decoder& decoder) {
    return ferrolin::callToActionSubtypeTable.decode(decoder);
}
