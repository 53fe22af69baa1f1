// The age of an item as the feed cards, short lists and assistant rows show it: minutes, hours
// or days ago, or the date itself once it is older than six days.
#pragma once

#include <QDateTime>
#include <QString>

namespace ferrolin {

class DateZR {
public:
    DateZR() = delete;

    /// "1 minute ago" up to two minutes (and for any date in the future), "N minutes ago" up
    /// to one hour inclusive, "1 hour ago" / "N hours ago" up to one day inclusive, "1 day
    /// ago" / "N days ago" up to six days inclusive, else the date in the drawer's format.
    /// Counts are whole units, truncated.
    static QString relativeTimeText(const QDateTime& date,
                                    const QDateTime& now = QDateTime::currentDateTimeUtc());
};

} // namespace ferrolin
