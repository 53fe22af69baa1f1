#include "Extensions/StringCatalog.h"

#include "Lib/AppLog.h"
#include "platform/foundation/Bundle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace ferrolin {

namespace {

// A parsed table file, kept until the file's size or modification time changes.
struct CachedTable {
    QDateTime modified;
    qint64 size = -1;
    QHash<QString, QString> entries;
};

QMutex tablesMutex;
QHash<QString, CachedTable>& cachedTables() {
    static QHash<QString, CachedTable> tables;
    return tables;
}

QHash<QString, QString> readTable(const QString& path) {
    QHash<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(appLog, "String table %s cannot be read: %s", qPrintable(path),
                  qPrintable(file.errorString()));
        return entries;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(appLog, "String table %s is not a JSON object (%s); its defaults are used",
                  qPrintable(path), qPrintable(error.errorString()));
        return entries;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            entries.insert(it.key(), it.value().toString());
        else
            qCWarning(appLog,
                      "String table %s: the entry of \"%s\" is not a text; its default is used",
                      qPrintable(path), qPrintable(it.key()));
    }
    return entries;
}

QString normalizedLanguage(const QString& name) {
    return QString(name).replace(u'_', u'-').toLower();
}

} // namespace

QString StringCatalog::localizedString(QStringView key, QStringView table, QStringView defaultValue,
                                       const QList<StringFormat::Argument>& arguments) {
    return StringFormat::format(lookUp(key, table, defaultValue), arguments, QLocale());
}

QString StringCatalog::lookUp(QStringView key, QStringView table, QStringView defaultValue) {
    const QDir folder(tablesFolder());
    const QString chosen = localization(foundation::Bundle::main().preferredLocalizations(),
                                        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot));
    if (chosen.isEmpty())
        return defaultValue.toString();
    const QString path =
        folder.filePath(chosen + u'/' + table.toString() + QStringLiteral(".json"));
    return entry(path, key).value_or(defaultValue.toString());
}

QString StringCatalog::localization(const QStringList& preferredLanguages,
                                    const QStringList& available) {
    auto find = [&](const QString& wanted) -> QString {
        for (const QString& name : available) {
            if (normalizedLanguage(name) == wanted)
                return name;
        }
        return {};
    };
    for (const QString& preferred : preferredLanguages) {
        const QString wanted = normalizedLanguage(preferred);
        if (QString exact = find(wanted); !exact.isEmpty())
            return exact;
        if (QString language = find(wanted.section(u'-', 0, 0)); !language.isEmpty())
            return language;
    }
    return find(QStringLiteral("en"));
}

QString StringCatalog::tablesFolder() {
    return foundation::Bundle::main().resourcePath() + QStringLiteral("/strings");
}

std::optional<QString> StringCatalog::entry(const QString& tablePath, QStringView key) {
    const QFileInfo info(tablePath);
    QMutexLocker locker(&tablesMutex);
    if (!info.isFile()) {
        cachedTables().remove(tablePath);
        return std::nullopt;
    }
    CachedTable& table = cachedTables()[tablePath];
    if (table.size != info.size() || table.modified != info.lastModified()) {
        table.entries = readTable(tablePath);
        table.size = info.size();
        table.modified = info.lastModified();
    }
    const auto found = table.entries.constFind(key.toString());
    if (found == table.entries.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace ferrolin
