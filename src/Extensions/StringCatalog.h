// The one look-up behind every text of the string catalog.
//
// The main bundle keeps one string table per catalog table and localization, as a JSON object
// from key to text: <resources>/strings/<localization>/<table>.json (for example
// strings/en/v3.3.0.json). A read picks the localization that best fits the user's preferred
// languages, takes the table's entry for the key, falls back to the English default that the
// caller passes when the table, the localization or the entry is missing, and formats the
// result with the current locale. The folder and the preferred languages are the main bundle's.
// The localization chosen for a folder and a list of preferred languages, and every table file
// that was read and parsed, are kept for the process's life, so a text costs no file-system
// access after its table's first use; a missing or broken table is looked for again on the next
// read. Any thread may read.
#pragma once

#include "Extensions/StringFormat.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace ferrolin {

class StringCatalog {
public:
    StringCatalog() = delete;

    /// The entry of `key` in `table` for the user's language, else `defaultValue`, formatted
    /// with the current locale and `arguments` (a text without arguments is formatted too).
    static QString localizedString(QStringView key, QStringView table, QStringView defaultValue,
                                   const QList<StringFormat::Argument>& arguments = {});

    /// The entry of `key` in `table` for the user's language, else `defaultValue`; unformatted.
    static QString lookUp(QStringView key, QStringView table, QStringView defaultValue);

    /// The localization among `available` chosen for `preferredLanguages` (best first): an
    /// exact match, else the same language without region, else "en"; empty when none fits.
    /// Names compare without regard to case and to "-" versus "_".
    static QString localization(const QStringList& preferredLanguages,
                                const QStringList& available);

    /// The folder that holds the localization folders of the main bundle's string tables.
    static QString tablesFolder();

private:
    static std::optional<QString> entry(const QString& tablePath, QStringView key);
};

} // namespace ferrolin
