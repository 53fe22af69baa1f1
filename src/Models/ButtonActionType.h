// What a server-described button does when tapped, as the service names it.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

// `label` is the value `Button` and `ButtonCodable` start with before a kind is assigned.
enum class ButtonActionType {
    label,
    submission,
    navigation,
    category,
    externalNavigation,
    deeplink,
};

// Makes the table available by type. It repeats the rows in ButtonActionType.cpp, so a new case
// needs a row in both places and both counts raised from 6 to 7.
template <> struct RawValues<ButtonActionType> {
    static constexpr RawValueTable<ButtonActionType, 6> table = {
        "ButtonActionType",
        {{
            {ButtonActionType::label, u"label"},
            {ButtonActionType::submission, u"submission"},
            {ButtonActionType::navigation, u"navigation"},
            {ButtonActionType::category, u"category"},
            {ButtonActionType::externalNavigation, u"external_navigation"},
            {ButtonActionType::deeplink, u"deeplink"},
        }}};
};

} // namespace ferrolin
