/*
 * Looks up the permission texts and the settings title by key, each call standing alone.
 */
#include "Extensions/V282.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V282::permissionNotGranted() {
    return StringCatalog::localizedString(
        u"permission.not.granted", tableName,
        u"Permission Not Granted. You can grant the permission from settings.");
}

// This key is the message's key plus ".title", so the two are separate entries, and the default
// repeats the message's opening words.
QString V282::permissionNotGrantedTitle() {
    return StringCatalog::localizedString(u"permission.not.granted.title", tableName,
                                          u"Permission Not Granted.");
}

QString V282::settingsTitle() {
    return StringCatalog::localizedString(u"settings.title", tableName, u"Settings");
}

} // namespace ferrolin
