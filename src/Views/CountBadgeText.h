// The text of a count badge: none for 0, the number from 1 to 99, "99+" above 99 and for a
// negative count.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

inline std::optional<QString> countBadgeText(qint64 count) {
    if (count == 0)
        return std::nullopt;
    if (count < 0 || count > 99)
        return QStringLiteral("99+");
    return QString::number(count);
}

} // namespace ferrolin
