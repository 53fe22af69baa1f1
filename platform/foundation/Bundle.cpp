/*
 * Finds the main bundle's folder, reads its property list and looks up resource files in it.
 * Bundle::main() keeps one cached Bundle behind a mutex, together with the environment it was read
 * under, and builds a new one when that differs or reloadMain() has emptied the cache. The
 * constructor does all reading of the property list and the languages, so the getters work on
 * stored values, while resource lookups check the disk on each call.
 */
#include "platform/foundation/Bundle.h"

#include "BuildPaths.h"
#include "platform/foundation/FoundationLog.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <mutex>

namespace foundation {

namespace {

QString mainResourcePath() {
    const QString overridden = qEnvironmentVariable(Bundle::resourcesEnvironmentKey);
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    // An installed program keeps its bundle in "resources" next to its executable.
    if (QCoreApplication::instance()) {
        // applicationDirPath() needs the application object, hence the test above; without one the
        // lookup goes straight to the built-in path.
        const QString besideExecutable =
            QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
        if (QFileInfo::exists(besideExecutable + QStringLiteral("/Info.plist")))
            return besideExecutable;
    }
    return QDir::cleanPath(QString::fromUtf8(buildpaths::resourcesDir));
}

// Splits at commas, trims and drops blank entries: "de, ,en" gives "de" and "en". Unset and empty
// differ: unset asks the system, empty gives no languages.
QStringList localizationsFromEnvironment() {
    if (!qEnvironmentVariableIsSet(Bundle::localizationsEnvironmentKey))
        return QLocale::system().uiLanguages();
    QStringList languages;
    for (const QString& language :
         qEnvironmentVariable(Bundle::localizationsEnvironmentKey).split(u',')) {
        if (!language.trimmed().isEmpty())
            languages.append(language.trimmed());
    }
    return languages;
}

struct MainBundleCache {
    std::mutex mutex;
    std::optional<Bundle> bundle;
    QString environment; // the two variables' values the cached bundle was read with
};

MainBundleCache& mainBundleCache() {
    // Allocated and never deleted, so main() still works while other static objects are being
    // destroyed.
    static MainBundleCache& cache = *new MainBundleCache();
    return cache;
}

// The zero character can't occur in an environment value, so it marks where the first value ends:
// "/a" with "b" differs from "/ab" with an empty list.
QString environmentFingerprint() {
    return qEnvironmentVariable(Bundle::resourcesEnvironmentKey) + QChar(0) +
           (qEnvironmentVariableIsSet(Bundle::localizationsEnvironmentKey)
                ? qEnvironmentVariable(Bundle::localizationsEnvironmentKey)
                : QStringLiteral("(unset)"));
}

} // namespace

Bundle Bundle::main() {
    MainBundleCache& cache = mainBundleCache();
    const QString environment = environmentFingerprint();
    std::lock_guard lock(cache.mutex);
    // The folder is read with the lock held, so threads that call at the same time wait and share
    // one read. The caller gets a copy, which a later reload leaves alone.
    if (!cache.bundle || cache.environment != environment) {
        cache.bundle.emplace(mainResourcePath());
        cache.environment = environment;
    }
    return *cache.bundle;
}

void Bundle::reloadMain() {
    MainBundleCache& cache = mainBundleCache();
    std::lock_guard lock(cache.mutex);
    cache.bundle.reset();
}

Bundle::Bundle(const QString& resourcePath)
    : resourcePath_(QDir::cleanPath(resourcePath)),
      preferredLocalizations_(localizationsFromEnvironment()) {
    const QString infoPath = resourcePath_ + QStringLiteral("/Info.plist");
    // A missing file is accepted silently; one that exists but can't be read as a dictionary is
    // logged. Either way info_ stays empty.
    if (!QFileInfo::exists(infoPath))
        return;
    QString error;
    const std::optional<QVariant> info = PropertyList::readFile(infoPath, &error);
    if (!info || info->typeId() != QMetaType::QVariantMap) {
        qCWarning(foundationLog, "Unreadable Info.plist in %s: %s", qPrintable(resourcePath_),
                  qPrintable(info ? QStringLiteral("not a dictionary") : error));
        return;
    }
    info_ = info->toMap();
}

std::optional<QString> Bundle::bundleIdentifier() const {
    return infoText(QStringLiteral("CFBundleIdentifier"));
}

std::optional<QString> Bundle::shortVersion() const {
    return infoText(QStringLiteral("CFBundleShortVersionString"));
}

std::optional<QString> Bundle::build() const {
    return infoText(QStringLiteral("CFBundleVersion"));
}

std::optional<QString> Bundle::infoText(const QString& key) const {
    // An absent key gives an invalid QVariant, which fails this test just as a number or a list
    // does; nothing is converted to text.
    const QVariant value = info_.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QString> Bundle::pathForResource(const QString& name,
                                               const QString& extension) const {
    if (name.isEmpty())
        return std::nullopt;
    const QString fileName = extension.isEmpty() ? name : name + u'.' + extension;
    // The folder itself comes first, so a file there wins over a localized one. With "de" and "en"
    // preferred, the search goes on to de.lproj, then en.lproj.
    QStringList folders{resourcePath_};
    for (const QString& language : preferredLocalizations_)
        folders.append(resourcePath_ + u'/' + language + QStringLiteral(".lproj"));
    for (const QString& folder : folders) {
        const QFileInfo file(folder + u'/' + fileName);
        if (file.isFile())
            return file.filePath();
    }
    return std::nullopt;
}

std::optional<QUrl> Bundle::urlForResource(const QString& name, const QString& extension) const {
    const std::optional<QString> path = pathForResource(name, extension);
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

} // namespace foundation
