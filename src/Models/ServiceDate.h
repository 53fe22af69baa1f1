// A timestamp kept as the text the service sent, read when it is needed.
#pragma once

#include "Extensions/DateFormatters.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ferrolin {

/// The date of `text` in the service's format; nothing when absent or in another format.
inline std::optional<QDateTime> serviceDate(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    return DateFormatters::apiResponse().date(*text);
}

} // namespace ferrolin
