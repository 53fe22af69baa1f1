// Reads the service's timestamps, with or without milliseconds, through the shared date-time
// formatter.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace ferrolin {

class CustomDate {
public:
    CustomDate() = delete;

    /// The date that the shared formatter reads from the whole of `text`; when that fails the
    /// formatter switches between whole seconds and milliseconds (and stays switched) and
    /// reads once more. Nothing when both reads fail.
    static std::optional<QDateTime> dateTimeFromString(const QString& text);
};

} // namespace ferrolin
