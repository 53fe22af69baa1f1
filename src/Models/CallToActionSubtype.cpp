#include "Models/CallToActionSubtype.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

constexpr RawValueTable<CallToActionSubtype, 1> table = {
    "CallToActionSubtype",
    {{
        {CallToActionSubtype::channelFollow, u"channel_follow"},
    }}};

} // namespace

QString rawValue(CallToActionSubtype value) {
    return table.rawValue(value);
}

std::optional<CallToActionSubtype> callToActionSubtypeFromRawValue(const QString& raw) {
    return table.fromRawValue(raw);
}

} // namespace ferrolin

ferrolin::CallToActionSubtype
coding::Decoding<ferrolin::CallToActionSubtype>::decode(const coding::Decoder& decoder) {
    return ferrolin::table.decode(decoder);
}
