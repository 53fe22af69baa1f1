/*
 * Supplies the labels for exporting and erasing personal data and the warning shown before an
 * erase, without starting either operation itself.
 */
#include "Extensions/V342.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V342::settingsEraseData() {
    return StringCatalog::localizedString(u"settings.eraseData", tableName,
                                          u"Erase All My Personal Data");
}

QString V342::settingsExportData() {
    return StringCatalog::localizedString(u"settings.exportData", tableName,
                                          u"Export All My Personal Data");
}

QString V342::settingsEraseDataAlertText() {
    // The three literals are joined into one text, and the trailing spaces after "this" and "When"
    // keep the words separate across the joins.
    return StringCatalog::localizedString(
        u"settings.eraseData.alertText", tableName,
        u"If you continue, an email will be sent to request that all your personal data for this "
        u"community will be erased, and your account will be inactivated for this community. When "
        u"this process is completed, an email confirmation will be sent to you.");
}

} // namespace ferrolin
