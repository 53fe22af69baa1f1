// Where the member stands in a program: a guest, someone still registering, or an active
// member. The service sends the raw texts; any other text (other letter case included) is no
// status.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class UserStatus {
    guest,
    registering,
    active,
};

template <> struct RawValues<UserStatus> {
    static constexpr RawValueTable<UserStatus, 3> table = {
        "UserStatus",
        {{
            {UserStatus::guest, u"guest"},
            {UserStatus::registering, u"registering"},
            {UserStatus::active, u"active"},
        }}};
};

} // namespace ferrolin
