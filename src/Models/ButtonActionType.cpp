/*
 * Ties the button action kinds to the texts used in JSON. Writing, lookup and decoding share one
 * table, so a kind is read under the same text it is written with.
 */
#include "Models/ButtonActionType.h"

#include "Models/RawValueTable.h"

namespace ferrolin {

namespace {

// The rows carry the service's spelling, which can differ from the case name, as
// "external_navigation" does.
constexpr RawValueTable<ButtonActionType, 6> buttonActionTypeTable = {
    "ButtonActionType",
    {{
        {ButtonActionType::label, u"label"},
        {ButtonActionType::submission, u"submission"},
        {ButtonActionType::navigation, u"navigation"},
        {ButtonActionType::category, u"category"},
        {ButtonActionType::externalNavigation, u"external_navigation"},
        {ButtonActionType::deeplink, u"deeplink"},
    }}};

} // namespace

QString rawValue(ButtonActionType value) {
    return buttonActionTypeTable.rawValue(value);
}

std::optional<ButtonActionType> buttonActionTypeFromRawValue(const QString& raw) {
    return buttonActionTypeTable.fromRawValue(raw);
}

} // namespace ferrolin

// Lets a decoder read the kind directly, as `ButtonCodable::decode` does for "type".
ferrolin::ButtonActionType
coding::Decoding<ferrolin::ButtonActionType>::decode(const coding::Decoder& decoder) {
    return ferrolin::buttonActionTypeTable.decode(decoder);
}
