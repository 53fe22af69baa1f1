// Why a session ends, which decides what a reset of the session cache keeps: the member
// signing out (everything goes), the service refusing the session (the bootstrap answer
// stays), or a switch to another program (the program-list lookup stays too).
#pragma once

#include <optional>

namespace ferrolin {

enum class LogoutReason {
    userAction = 0,
    apiFailure = 1,
    switchToNewProgram = 2,
};

/// The reason of `rawValue`, or nothing for any other number.
inline std::optional<LogoutReason> logoutReasonFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue > 2)
        return std::nullopt;
    return static_cast<LogoutReason>(rawValue);
}

} // namespace ferrolin
