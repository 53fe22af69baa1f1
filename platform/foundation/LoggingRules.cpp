#include "platform/foundation/LoggingRules.h"

#include <QLoggingCategory>
#include <QMutex>

namespace foundation {

void LoggingRules::add(const QStringList& rules) {
    static QBasicMutex mutex;
    // Never released: a thread may log while the process ends.
    static QStringList& all = *new QStringList;
    QMutexLocker locker(&mutex);
    for (const QString& rule : rules)
        if (!all.contains(rule))
            all.append(rule);
    QLoggingCategory::setFilterRules(all.join(u'\n'));
}

} // namespace foundation
