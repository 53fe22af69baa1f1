// The catalog texts of the string table "v2.8.0": network error title.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V280 {
public:
    V280() = delete;

    /// The string table that every member of V280 reads.
    static constexpr QStringView tableName = u"v2.8.0";

    /// "Network Error"
    static QString apiErrorNoNetworkTitle();
};

} // namespace ferrolin
