#include "Lib/LaunchStore.h"

#include "Extensions/AppLog.h"

#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/sdk/CrashReporter.h"

#include <QFile>

namespace ferrolin {

namespace {

/// Opens the store, recording a failure; `damaged` tells whether the file was the cause.
std::shared_ptr<objectdb::Database> tryOpen(const objectdb::Configuration& configuration,
                                            sdk::CrashReporter& reporter, bool& damaged) {
    try {
        return objectdb::Database::open(configuration);
    } catch (const objectdb::DatabaseError& error) {
        damaged = error.code() == objectdb::DatabaseError::Code::Damaged;
        reporter.recordError(QString::fromLatin1(LaunchStore::errorDomain),
                             static_cast<int>(error.code()), error.message());
        return nullptr;
    }
}

/// Moves `from` to `to`, replacing what `to` held; true when `from` is gone.
bool moveReplacing(const QString& from, const QString& to) {
    if (!QFile::exists(from))
        return true;
    QFile::remove(to);
    return QFile::rename(from, to);
}

} // namespace

std::shared_ptr<objectdb::Database> LaunchStore::open(sdk::CrashReporter& reporter) {
    const objectdb::Configuration configuration = objectdb::Configuration::defaultConfiguration();
    bool damaged = false;
    if (auto store = tryOpen(configuration, reporter, damaged))
        return store;
    if (!damaged || configuration.isInMemory() || !setAside(configuration.filePath))
        return nullptr;
    qCWarning(appLog, "The object store was damaged; it is kept as %s and a new store is made",
              qPrintable(configuration.filePath + QStringLiteral(".corrupt")));
    return tryOpen(configuration, reporter, damaged);
}

bool LaunchStore::setAside(const QString& path) {
    // The log belongs to the damaged file: applied to a new file it would damage that too.
    const bool moved =
        moveReplacing(path + QStringLiteral("-wal"), path + QStringLiteral(".corrupt-wal")) &&
        moveReplacing(path, path + QStringLiteral(".corrupt"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (!moved)
        qCWarning(appLog, "The damaged object store %s cannot be set aside", qPrintable(path));
    return moved;
}

} // namespace ferrolin
