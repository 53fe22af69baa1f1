/*
 * Resolves fixed texts, and one with a placeholder, through StringCatalog. The wordings for one
 * and for several further mentions are separate methods, so the choice by count is left to the
 * caller.
 */
#include "Extensions/V363.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V363::archivedPostAlertTitle() {
    return StringCatalog::localizedString(u"archived-post-alert.title", tableName,
                                          u"Post has been archived");
}

QString V363::assistantLandingClearButtonTitle() {
    return StringCatalog::localizedString(u"assistant.landing.clear.button.title", tableName,
                                          u"Clear");
}

QString V363::assistantTabAccessibilityLabel() {
    return StringCatalog::localizedString(u"assistant.tab.accessibility.label", tableName,
                                          u"Assistant");
}

QString V363::homeTabAccessibilityLabel() {
    return StringCatalog::localizedString(u"home.tab.accessibility.label", tableName, u"Home");
}

// The count arrives as text, so turning the number into digits is the caller's job. It fills the
// %@: "5" gives "5 more notifications" in the English default.
QString V363::mentionNotificationMore(const QString& count) {
    return StringCatalog::localizedString(u"mention.notification.more", tableName,
                                          u"%@ more notifications", {count});
}

// Takes no argument because the number is part of the text itself.
QString V363::mentionNotificationOneMore() {
    return StringCatalog::localizedString(u"mention.notification.one.more", tableName,
                                          u"1 more notification");
}

QString V363::sideMenuAccessibilityLabel() {
    return StringCatalog::localizedString(u"side.menu.accessibility.label", tableName,
                                          u"Access Side Menu");
}

} // namespace ferrolin
