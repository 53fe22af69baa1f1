// The catalog texts of the string table "v3.6.3": tab accessibility labels, mention notifications,
// archived posts. Each member looks its key up in that table for the user's language, falls back to
// the English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V363 {
public:
    V363() = delete;

    /// The string table that every member of V363 reads.
    static constexpr QStringView tableName = u"v3.6.3";

    /// "Post has been archived"
    static QString archivedPostAlertTitle();
    /// "Clear"
    static QString assistantLandingClearButtonTitle();
    /// "Assistant"
    static QString assistantTabAccessibilityLabel();
    /// "Home"
    static QString homeTabAccessibilityLabel();
    /// "%@ more notifications"
    static QString mentionNotificationMore(const QString& count);
    /// "1 more notification"
    static QString mentionNotificationOneMore();
    /// "Access Side Menu"
    static QString sideMenuAccessibilityLabel();
};

} // namespace ferrolin
