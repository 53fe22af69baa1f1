// A program's terms of use and privacy policy, each either HTML text to render or a link to open:
// exactly one of each pair is set.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class PoliciesModel {
public:
    /// Nothing unless both formats are texts and each document has its text ("<kind>_format"
    /// exactly "text" and a "<kind>" text) or else a "<kind>_link" that parses as a URL. Texts are
    /// taken as they arrive.
    static std::optional<PoliciesModel> fromJSON(const QJsonObject& json);

    std::optional<QString> termsHtml;
    std::optional<QUrl> termsUrl;
    std::optional<QString> privacyHtml;
    std::optional<QUrl> privacyUrl;
};

} // namespace ferrolin
