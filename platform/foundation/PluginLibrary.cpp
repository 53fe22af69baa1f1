#include "platform/foundation/PluginLibrary.h"

#include "BuildPaths.h"
#include "platform/foundation/FoundationLog.h"
#include "platform/foundation/LoggingRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaClassInfo>
#include <QMutex>
#include <QPluginLoader>

#include <map>
#include <memory>

namespace foundation {

namespace {

// Compared as the file system resolves them, so that a link in either path does not matter.
bool pluginPathIsInside(const QString& path, const QString& folder) {
    const QString resolvedPath = QFileInfo(path).canonicalFilePath();
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    return !resolvedPath.isEmpty() && !resolvedFolder.isEmpty() &&
           (resolvedPath == resolvedFolder || resolvedPath.startsWith(resolvedFolder + u'/'));
}

QString pluginDirectory() {
    const QString executableDir = QCoreApplication::instance()
                                      ? QDir::cleanPath(QCoreApplication::applicationDirPath())
                                      : QString();
    // Only a program of this build tree may load the build tree's plugins: an installed one
    // must not run code from a folder it merely remembers.
    if (!executableDir.isEmpty() &&
        pluginPathIsInside(executableDir, QString::fromUtf8(buildpaths::binaryDir)))
        return QString::fromUtf8(buildpaths::pluginsDir);
    return executableDir + QStringLiteral("/plugins");
}

// Destroying a loader does not unload its library: a plugin, once loaded, stays loaded, since
// objects it made may still be alive.
struct LoadedPlugins {
    QMutex mutex;
    std::map<QString, std::unique_ptr<QPluginLoader>> loaders;
};

LoadedPlugins& loadedPlugins() {
    static LoadedPlugins& plugins = *new LoadedPlugins();
    return plugins;
}

// A plugin's libraries may log notes of their own doings on the terminal; the plugin names the
// rules that keep them off it, before anything of those libraries runs.
void quietLibraryLogging(const QObject& root) {
    const QMetaObject* meta = root.metaObject();
    const int index = meta->indexOfClassInfo(PluginLibrary::loggingRulesKey);
    if (index >= 0)
        LoggingRules::add(
            QString::fromLatin1(meta->classInfo(index).value()).split(u'\n', Qt::SkipEmptyParts));
}

} // namespace

QString PluginLibrary::path(const QString& name) {
    return pluginDirectory() + QStringLiteral("/lib") + name + QStringLiteral(".so");
}

QObject* PluginLibrary::instance(const QString& name, QString* error) {
    LoadedPlugins& plugins = loadedPlugins();
    QMutexLocker locker(&plugins.mutex);
    if (const auto loaded = plugins.loaders.find(name); loaded != plugins.loaders.end())
        return loaded->second->instance();
    const QString file = path(name);
    if (!QFileInfo::exists(file)) {
        const QString reason = QStringLiteral("the plugin %1 is not installed").arg(file);
        qCWarning(foundationLog).noquote() << reason;
        if (error)
            *error = reason;
        return nullptr;
    }
    auto loader = std::make_unique<QPluginLoader>(file);
    QObject* root = loader->instance();
    if (!root) {
        const QString reason = loader->errorString();
        qCWarning(foundationLog).noquote() << "plugin" << name << "not loaded:" << reason;
        if (error)
            *error = reason;
        return nullptr;
    }
    plugins.loaders.emplace(name, std::move(loader));
    quietLibraryLogging(*root);
    return root;
}

} // namespace foundation
