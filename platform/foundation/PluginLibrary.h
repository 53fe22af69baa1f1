// The program's own plugins: parts built as shared libraries of their own (the web engine's
// side of the web views, the media backend) that are loaded the first time they are needed,
// so a start that needs none of them maps, relocates and initialises nothing of theirs.
//
// A plugin is looked up in "plugins" next to the executable (the installed layout). A program
// that runs from the build tree takes the build tree's plugins; an installed one never looks
// outside its own folder. A plugin, once loaded, stays loaded for the life of the process.
//
// A plugin whose libraries log notes of their own (on the terminal, by default) names the Qt
// logging rules that keep them quiet in a class info of its root object, one rule a line:
//   Q_CLASSINFO("loggingRules", "qt.webenginecontext.info=false\n...")
// Loading the plugin adds them to the process's rules (LoggingRules).
#pragma once

#include <QObject>
#include <QString>

namespace foundation {

class PluginLibrary {
public:
    /// The class info of a plugin's root object that holds its logging rules.
    static constexpr const char* loggingRulesKey = "loggingRules";

    /// The root object of the plugin `name` (the file name without "lib" and ".so"), loaded
    /// on the first call; null, with the reason in `error`, when it cannot be loaded.
    static QObject* instance(const QString& name, QString* error = nullptr);

    /// Where the plugin `name` is loaded from.
    static QString path(const QString& name);

    /// The plugin's root object as `Interface`, or null when it is none.
    template <typename Interface>
    static Interface* load(const QString& name, QString* error = nullptr) {
        QObject* root = instance(name, error);
        auto* cast = qobject_cast<Interface*>(root);
        if (root && !cast && error)
            *error = QStringLiteral("the plugin %1 has another interface").arg(name);
        return cast;
    }
};

} // namespace foundation
