/*
 * Supplies the four texts of a login prompt, looked up one by one with no arguments. They are
 * independent entries, so a table that translates some of them leaves the others in English.
 */
#include "Extensions/V321.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V321::authenticationMessage() {
    return StringCatalog::localizedString(u"authentication.message", tableName,
                                          u"Please enter your login credentials");
}

QString V321::authenticationTitle() {
    return StringCatalog::localizedString(u"authentication.title", tableName,
                                          u"Authentication Needed");
}

// The placeholder keys end in ".placeholder" under the field's name, which keeps them apart from
// the prompt's own title and message.
QString V321::authenticationPasswordPlaceholder() {
    return StringCatalog::localizedString(u"authentication.password.placeholder", tableName,
                                          u"Password");
}

QString V321::authenticationUsernamePlaceholder() {
    return StringCatalog::localizedString(u"authentication.username.placeholder", tableName,
                                          u"Username");
}

} // namespace ferrolin
