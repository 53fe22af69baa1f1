// Where the member stands in a program: a guest, someone still registering, or an active
// member. The service sends the raw texts; any other text (other letter case included) is no
// status.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class UserStatus {
    guest,
    registering,
    active,
};

/// The service's text of `status`, e.g. "active".
QString rawValue(UserStatus status);
/// The status whose text is exactly `raw`, or nothing.
std::optional<UserStatus> userStatusFromRawValue(const QString& raw);

} // namespace ferrolin
