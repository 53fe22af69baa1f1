/*
 * Decodes the quick-access card, keeps its texts percent-encoded, and writes them back in that
 * same form. The escapes are removed on demand by title() and description(), so a broken escape
 * does not fail decoding; it shows only when the text is read.
 */
#include "Models/AssistantBootstrapQuickAccessResponseCodable.h"

#include "Models/JSONObjectWriting.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

// The fallback hides the failure: a caller cannot tell an invalid escape from a title that is
// really empty. Compare encodedTitle where that matters.
QString AssistantBootstrapQuickAccessResponseCodable::title() const {
    return foundation::PercentEncoding::removing(encodedTitle).value_or(QString());
}

QString AssistantBootstrapQuickAccessResponseCodable::description() const {
    return foundation::PercentEncoding::removing(encodedDescription).value_or(QString());
}

AssistantBootstrapQuickAccessResponseCodable
AssistantBootstrapQuickAccessResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantBootstrapQuickAccessResponseCodable quickAccess;
    quickAccess.buttons = decoder.decode<std::vector<ButtonCodable>>(u"buttons"_qs);
    quickAccess.encodedTitle = decoder.decode<QString>(u"title"_qs);
    quickAccess.encodedDescription = decoder.decode<QString>(u"description"_qs);
    // A missing address is accepted, but one that is present has to decode as a QUrl, or the error
    // leaves this method.
    quickAccess.iconURL = decoder.decodeIfPresent<QUrl>(u"icon_url"_qs);
    return quickAccess;
}

QJsonObject AssistantBootstrapQuickAccessResponseCodable::toJSON() const {
    QJsonObject json{{u"buttons"_qs, JSONObjectWriting::arrayOf(buttons)},
                     {u"title"_qs, encodedTitle},
                     {u"description"_qs, encodedDescription}};
    JSONObjectWriting::insertIfPresent(json, u"icon_url"_qs, iconURL);
    return json;
}

} // namespace ferrolin
