// The catalog texts of the string table "v3.2.1": the HTTP authentication prompt.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V321 {
public:
    V321() = delete;

    /// The string table that every member of V321 reads.
    static constexpr QStringView tableName = u"v3.2.1";

    /// "Please enter your login credentials"
    static QString authenticationMessage();
    /// "Authentication Needed"
    static QString authenticationTitle();
    /// "Password"
    static QString authenticationPasswordPlaceholder();
    /// "Username"
    static QString authenticationUsernamePlaceholder();
};

} // namespace ferrolin
