/*
 * Resolves a text in two cached steps: a localization folder is chosen for the preferred
 * languages, then the key is searched in that folder's parsed JSON table. Formatting comes last,
 * so a default text passes through the same formatter as a translated entry. One mutex guards both
 * caches and stays held while folders are listed and files are read, so threads that meet on a
 * first use wait instead of repeating the work.
 */
#include "Extensions/StringCatalog.h"

#include "Extensions/AppLog.h"
#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace ferrolin {

namespace {

// What earlier look-ups found, so that a text costs no file-system access once its table has
// been read: the localization chosen for a folder and a list of preferred languages, and each
// table file that was read and parsed. A localization or table that is missing, or a broken
// table, is looked for again.
QMutex catalogMutex;
// The map has no locking of its own: callers hold catalogMutex for as long as they use the
// reference or an iterator into it.
QHash<QString, QString>& chosenLocalizations() {
    static QHash<QString, QString> chosen;
    return chosen;
}
QHash<QString, QHash<QString, QString>>& cachedTables() {
    static QHash<QString, QHash<QString, QString>> tables;
    return tables;
}

/// The entries of the table file at `path`; none when it cannot be read or is no JSON object.
std::optional<QHash<QString, QString>> readTable(const QString& path) {
    QHash<QString, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(appLog, "String table %s cannot be read: %s", qPrintable(path),
                  qPrintable(file.errorString()));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A failed parse yields a null document, so this one test catches broken JSON as well as valid
    // JSON whose top level is an array.
    if (!document.isObject()) {
        qCWarning(appLog, "String table %s is not a JSON object (%s); its defaults are used",
                  qPrintable(path), qPrintable(error.errorString()));
        return std::nullopt;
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

// Gives "pt_BR" and "pt-BR" the same form, "pt-br". The result serves for comparing only; paths
// are built with the folder's own spelling.
QString normalizedLanguage(const QString& name) {
    return QString(name).replace(u'_', u'-').toLower();
}

} // namespace

QString StringCatalog::localizedString(QStringView key, QStringView table, QStringView defaultValue,
                                       const QList<StringFormat::Argument>& arguments) {
    return StringFormat::format(lookUp(key, table, defaultValue), arguments, QLocale());
}

QString StringCatalog::lookUp(QStringView key, QStringView table, QStringView defaultValue) {
    const foundation::Bundle bundle = foundation::Bundle::main();
    const QString folder = bundle.resourcePath() + QStringLiteral("/strings");
    const QStringList preferred = bundle.preferredLocalizations();
    // The languages are part of the key, so a change in the user's preferences leads to a new
    // choice instead of the earlier one.
    const QString choiceKey = folder + u'\n' + preferred.join(u',');
    QString chosen;
    {
        // The lock must end with this block: entry() locks the same non-recursive mutex, and
        // holding it until then would deadlock.
        QMutexLocker locker(&catalogMutex);
        const auto found = chosenLocalizations().constFind(choiceKey);
        if (found != chosenLocalizations().constEnd()) {
            chosen = *found;
        } else {
            chosen =
                localization(preferred, QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
            // A folder without a fitting localization is looked at again next time.
            if (!chosen.isEmpty())
                chosenLocalizations().insert(choiceKey, chosen);
        }
    }
    if (chosen.isEmpty())
        return defaultValue.toString();
    const QString path = folder + u'/' + chosen + u'/' + table.toString() + QStringLiteral(".json");
    // An entry that exists but is empty is returned as empty; the default stands in only when
    // there is no entry.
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
    // Each language is tried in full before the next one. With "fr-CA, de" preferred and "de" and
    // "fr" available, "fr-ca" has no exact match, but its language part finds "fr", so "de" is
    // never reached.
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
    QMutexLocker locker(&catalogMutex);
    auto table = cachedTables().constFind(tablePath);
    if (table == cachedTables().constEnd()) {
        std::optional<QHash<QString, QString>> read = readTable(tablePath);
        if (!read)
            return std::nullopt;
        // The insertion returns an iterator to the new table, so a fresh table and a cached one go
        // through the same key search below.
        table = cachedTables().insert(tablePath, std::move(*read));
    }
    const auto found = table->constFind(key.toString());
    if (found == table->constEnd())
        return std::nullopt;
    // The text is copied out while the lock is still held, because a later insertion by another
    // thread may invalidate the iterator.
    return *found;
}

} // namespace ferrolin
