// The catalog texts of the string table "v3.6.0": private profile, assistant search.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V360 {
public:
    V360() = delete;

    /// The string table that every member of V360 reads.
    static constexpr QStringView tableName = u"v3.6.0";

    /// "This account is private"
    static QString profilePrivateTitle();
    /// "Search for..."
    static QString assistantInputPlaceholder();
    /// "View All"
    static QString assistantSearchViewAll();
};

} // namespace ferrolin
