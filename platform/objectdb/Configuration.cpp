/*
 * Keeps the process-wide default configuration behind a mutex and hands out copies, so a caller's
 * changes do not reach the stored one; until one is set, a default that names a file in the
 * documents folder is built afresh.
 */
#include "platform/objectdb/Configuration.h"

#include "platform/foundation/FileLocations.h"

#include <QMutex>
#include <optional>

namespace objectdb {

namespace {
QMutex defaultMutex;
std::optional<Configuration>& storedDefault() {
    static std::optional<Configuration> configuration;
    return configuration;
}
} // namespace

Configuration Configuration::defaultConfiguration() {
    QMutexLocker lock(&defaultMutex);
    if (storedDefault())
        return *storedDefault();
    Configuration configuration;
    configuration.filePath = foundation::FileLocations::documents() + u'/' + defaultFileName();
    return configuration;
}

void Configuration::setDefaultConfiguration(const Configuration& configuration) {
    QMutexLocker lock(&defaultMutex);
    storedDefault() = configuration;
}

} // namespace objectdb
