/*
 * Reads the canvas of a sign-in flow in one pass and finds its guest button on request. Pills and
 * buttons keep the order in which they were sent.
 */
#include "Models/ZRLoginCanvas.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"

#include <QJsonArray>

namespace ferrolin {

namespace {

// Falls back twice: an absent text is decoded as an empty one, and a text that fails to decode
// becomes empty. "Sign%20in" reads as "Sign in".
QString canvasText(const QJsonObject& json, const QString& key) {
    return foundation::PercentEncoding::removing(JSONMapping::string(json, key).value_or(QString()))
        .value_or(QString());
}

} // namespace

ZRLoginCanvas::ZRLoginCanvas(const QJsonObject& json) {
    header = canvasText(json, u"header"_qs);
    description = canvasText(json, u"description"_qs);
    // Elements that are not objects are passed over.
    for (const QJsonValue& pill : json.value(u"pills"_qs).toArray()) {
        // Pills are shared objects, so the flow can still set their destinations after the canvas
        // is built.
        if (pill.isObject())
            pills.push_back(std::make_shared<ZRLoginOptionPill>(pill.toObject()));
    }
    for (const QJsonValue& button : json.value(u"buttons"_qs).toArray()) {
        if (button.isObject())
            buttons.push_back(ZRButtonModel::fromJSON(button.toObject()));
    }
}

// Returns a copy, so changing the result leaves the canvas as it was.
std::optional<ZRButtonModel> ZRLoginCanvas::guestButton() const {
    for (const ZRButtonModel& button : buttons) {
        if (button.identifier == QString::fromLatin1(ButtonIdentifier::guest))
            return button;
    }
    return std::nullopt;
}

} // namespace ferrolin
