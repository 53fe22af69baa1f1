/*
 * Session fields come from the nested "data" object while message and code are read from the top
 * level, and each absent value falls back to a default, so construction has no failure path.
 */
#include "Modules/Login/ZRLoginSuccessResponse.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

ZRLoginSuccessResponse::ZRLoginSuccessResponse(const QJsonObject& json) {
    const QJsonObject data = JSONMapping::object(json, u"data"_qs).value_or(QJsonObject());
    advocateID = JSONMapping::integer(data, u"advocate_id"_qs).value_or(-1);
    sessionID = JSONMapping::string(data, u"session_id"_qs).value_or(QString());
    // Two fallbacks are chained: an absent message decodes as an empty text, and a failed decoding
    // also gives an empty text.
    message = foundation::PercentEncoding::removing(
                  JSONMapping::string(json, u"message"_qs).value_or(QString()))
                  .value_or(QString());
    code = JSONMapping::integer(json, u"code"_qs).value_or(-1);
}

} // namespace ferrolin
