/*
 * Finds or creates the one shared mark of each store key, under a mutex.
 */
#include "platform/objectdb/StoreLog.h"

#include <QMutex>

#include <map>

namespace objectdb {

std::shared_ptr<StoreLog> StoreLog::of(const QString& storeKey) {
    static QMutex mutex;
    static std::map<QString, std::weak_ptr<StoreLog>> logs;
    QMutexLocker lock(&mutex);
    // The map holds weak references, so callers alone keep a mark alive.
    std::erase_if(logs, [](const auto& entry) { return entry.second.expired(); });
    if (auto existing = logs[storeKey].lock())
        return existing;
    auto log = std::make_shared<StoreLog>();
    logs[storeKey] = log;
    return log;
}

} // namespace objectdb
