// The app's bundle: the resources folder and the values of its Info property list.
//
// The main bundle's folder is FERROLIN_RESOURCES_DIR when set, else "resources" next to the
// executable when it holds an Info.plist (an installed program), else the source tree's
// resources/. Its Info dictionary is read from "Info.plist" in that folder; a missing or
// unreadable file gives an empty dictionary. Bundle::main() notices a change of either
// environment variable (tests point them elsewhere) and reads the folder again; reloadMain()
// forces that after a test rewrote the files in place. A Bundle is a cheap value: copies share
// their data, and one taken from main() stays as it was when taken.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace foundation {

class Bundle {
public:
    /// Environment variable that replaces the main bundle's folder.
    static constexpr const char* resourcesEnvironmentKey = "FERROLIN_RESOURCES_DIR";
    /// Environment variable with a comma-separated list that replaces the preferred
    /// localizations (an empty list when set to an empty value).
    static constexpr const char* localizationsEnvironmentKey = "FERROLIN_PREFERRED_LOCALIZATIONS";

    /// The bundle of the running program, as of now.
    static Bundle main();
    /// Reads the main bundle's folder again on the next main().
    static void reloadMain();

    /// A bundle over any folder; reads its Info.plist at once.
    explicit Bundle(const QString& resourcePath);

    /// The folder of the resources, without a trailing slash.
    QString resourcePath() const { return resourcePath_; }
    /// The Info property list (empty when it is missing or malformed).
    QVariantMap infoDictionary() const { return info_; }
    /// The Info value for `key`, invalid when absent.
    QVariant objectForInfoDictionaryKey(const QString& key) const { return info_.value(key); }

    /// "CFBundleIdentifier", when it is text.
    std::optional<QString> bundleIdentifier() const;
    /// "CFBundleShortVersionString" (the version shown to members), when it is text.
    std::optional<QString> shortVersion() const;
    /// "CFBundleVersion" (the build number), when it is text.
    std::optional<QString> build() const;

    /// The languages the app shows, most preferred first: the environment override when set,
    /// else the system's UI languages.
    QStringList preferredLocalizations() const { return preferredLocalizations_; }

    /// The path of the resource `name`.`extension` (`extension` may be empty when `name` has
    /// it), looked up in the folder and then in the "<language>.lproj" folders of the
    /// preferred localizations; nothing when there is no such file.
    std::optional<QString> pathForResource(const QString& name, const QString& extension) const;
    /// The same as a file URL.
    std::optional<QUrl> urlForResource(const QString& name, const QString& extension) const;

private:
    std::optional<QString> infoText(const QString& key) const;

    QString resourcePath_;
    QVariantMap info_;
    QStringList preferredLocalizations_;
};

} // namespace foundation
