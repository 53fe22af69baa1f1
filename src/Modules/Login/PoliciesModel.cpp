/*
 * Reads both policy documents from JSON, all or nothing: one unreadable document discards the
 * whole model.
 */
#include "Modules/Login/PoliciesModel.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

namespace {

/// One document: its HTML, else its link; false when it has neither.
bool readPolicy(const QJsonObject& json, const QString& kind, std::optional<QString>& html,
                std::optional<QUrl>& url) {
    const std::optional<QString> text = JSONMapping::string(json, kind);
    // A text whose format is anything but "text" is passed over, and the link decides; with format
    // "text" and no text, the link decides too.
    if (JSONMapping::string(json, kind + u"_format"_qs) == u"text"_qs && text) {
        html = text;
        return true;
    }
    const std::optional<QString> link = JSONMapping::string(json, kind + u"_link"_qs);
    url = link ? JSONMapping::urlFromText(*link) : std::nullopt;
    return url.has_value();
}

} // namespace

std::optional<PoliciesModel> PoliciesModel::fromJSON(const QJsonObject& json) {
    // Both formats must be present, although readPolicy would accept a document by its link
    // without one.
    if (!JSONMapping::string(json, u"terms_format"_qs) ||
        !JSONMapping::string(json, u"privacy_format"_qs))
        return std::nullopt;
    PoliciesModel model;
    if (!readPolicy(json, u"terms"_qs, model.termsHtml, model.termsUrl) ||
        !readPolicy(json, u"privacy"_qs, model.privacyHtml, model.privacyUrl))
        return std::nullopt;
    return model;
}

} // namespace ferrolin
