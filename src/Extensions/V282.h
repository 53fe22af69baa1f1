// The catalog texts of the string table "v2.8.2": refused permissions, settings title.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V282 {
public:
    V282() = delete;

    /// The string table that every member of V282 reads.
    static constexpr QStringView tableName = u"v2.8.2";

    /// "Permission Not Granted. You can grant the permission from settings."
    static QString permissionNotGranted();
    /// "Permission Not Granted."
    static QString permissionNotGrantedTitle();
    /// "Settings"
    static QString settingsTitle();
};

} // namespace ferrolin
