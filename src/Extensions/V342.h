// The catalog texts of the string table "v3.4.2": personal-data export and erase.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V342 {
public:
    V342() = delete;

    /// The string table that every member of V342 reads.
    static constexpr QStringView tableName = u"v3.4.2";

    /// "Erase All My Personal Data"
    static QString settingsEraseData();
    /// "Export All My Personal Data"
    static QString settingsExportData();
    /// "If you continue, an email will be sent to request that all your personal data for this
    /// community will be erased, and your account will be inactivated for this community. When this
    /// process is completed, an email confirmation will be sent to you."
    static QString settingsEraseDataAlertText();
};

} // namespace ferrolin
