/*
 * Installs the process-wide store configuration and supplies the steps that bring older files up
 * to the current schema. configureMigration() registers the record types, chooses the file, then
 * sets version and migration block together. The block only runs later, when a store is opened
 * with this configuration.
 */
#include "Lib/BaseStorageProtocol.h"

#include "Extensions/AppLog.h"
#include "Lib/Persister.h"
#include "Lib/StoreRecordTypes.h"

#include "platform/foundation/FileLocations.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Migration.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

namespace ferrolin {

namespace {

namespace BaseStorageProtocolConstants {
namespace Versions {
// Raise this together with a new step in migrate(): the step's condition compares against the new
// number.
constexpr quint64 schemaVersion = 4;
}
namespace Keys {
inline QString fileName() {
    return objectdb::Configuration::defaultFileName();
}
} // namespace Keys
} // namespace BaseStorageProtocolConstants

// The conditions are separate rather than chained, so an old file passes through each step it
// lacks. A file at version 2 skips the first two blocks and runs the last two; one at version 0
// runs all four.
void migrate(objectdb::Migration& migration, quint64 oldSchemaVersion) {
    using objectdb::Object;
    if (oldSchemaVersion < 1) {
        migration.enumerateObjects(u"ChannelObject"_qs, [](Object& channel) {
            channel.setValue(u"followerCount"_qs, qint64(0));
        });
    }
    if (oldSchemaVersion < 2) {
        migration.enumerateObjects(u"FeedItemObject"_qs, [](Object& item) {
            item.setValue(u"likesCount"_qs, qint64(0));
            item.setValue(u"sharedSocialNetworks"_qs, QStringList());
        });
    }
    if (oldSchemaVersion < 3) {
        migration.enumerateObjects(u"AssistantRowObject"_qs, [](Object& row) {
            row.setValue(u"searchHistory"_qs, QVariantList());
        });
    }
    if (oldSchemaVersion < 4) {
        migration.enumerateObjects(u"AssistantRowObject"_qs,
                                   [](Object& row) { row.setValue(u"subject"_qs, QVariant()); });
    }
}

} // namespace

void BaseStorageProtocol::configureMigration() {
    using namespace BaseStorageProtocolConstants;
    StoreRecordTypes::registerAll();
    const QString container =
        foundation::FileLocations::applicationGroupContainer(Persister::shared().appGroupID());

    objectdb::Configuration configuration;
    // Without the container folder the path is left unset, and defaultFileURL() then reports
    // "null".
    if (QDir(container).exists())
        configuration.filePath = QDir(container).filePath(Keys::fileName());
    configuration.schemaVersion = Versions::schemaVersion;
    configuration.migrationBlock = migrate;
    objectdb::Configuration::setDefaultConfiguration(configuration);
    qCInfo(appLog, "Object store configured: %s", qPrintable(defaultFileURL()));
}

QString BaseStorageProtocol::defaultFileURL() {
    const QString file = objectdb::Configuration::defaultConfiguration().filePath;
    return file.isEmpty() ? u"null"_qs : QString::fromUtf8(QUrl::fromLocalFile(file).toEncoded());
}

} // namespace ferrolin
