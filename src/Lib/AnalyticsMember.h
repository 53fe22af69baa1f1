// What the analytics service is told about the signed-in member: the session's membership,
// profile and program, each absent when the session has none.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace ferrolin {

struct AnalyticsMember {
    /// The program membership's id; it is the member's user id for analytics.
    std::optional<qint64> membershipId;
    /// The profile's user id.
    std::optional<qint64> profileUserId;
    /// The program's id as text, its name and its brand id.
    std::optional<QString> programId;
    std::optional<QString> programName;
    std::optional<qint64> brandId;
};

} // namespace ferrolin
