/*
 * Reads one stage of a sign-in flow from JSON and keeps a shared pointer to the canvas common to
 * the flow's stages. Header, description and footer stay absent when they can't be read, so a
 * reader can tell that from a text sent empty.
 */
#include "Models/ZRLoginFlowModel.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"

#include <QJsonArray>

namespace ferrolin {

namespace {

// No value comes back both for an absent text and for one that fails to decode; callers can't tell
// the two apart.
std::optional<QString> decodedText(const QJsonObject& json, const QString& key) {
    const std::optional<QString> text = JSONMapping::string(json, key);
    return text ? foundation::PercentEncoding::removing(*text) : std::nullopt;
}

} // namespace

// The parameter hides the member of the same name and is moved from in the initializer list, so
// code in the body that needs the canvas must use this->canvas.
ZRLoginFlowModel::ZRLoginFlowModel(std::shared_ptr<const ZRLoginCanvas> canvas,
                                   const QJsonObject& json)
    : canvas(std::move(canvas)) {
    code = JSONMapping::string(json, u"code"_qs).value_or(QString());
    // The second fallback catches words the lookup doesn't know, so a stage the service adds later
    // still loads and can be found by its code.
    stage =
        fromRawValue<ZRLoginFlowStage>(JSONMapping::string(json, u"stage"_qs).value_or(QString()))
            .value_or(ZRLoginFlowStage::undefined);
    canvasElements = JSONMapping::stringArray(json, u"canvasElements"_qs).value_or(QStringList());
    // Elements that are not objects are passed over.
    for (const QJsonValue& input : json.value(u"inputs"_qs).toArray()) {
        if (input.isObject())
            inputs.emplace_back(input.toObject());
    }
    for (const QJsonValue& button : json.value(u"buttons"_qs).toArray()) {
        if (button.isObject())
            buttons.push_back(ZRButtonModel::fromJSON(button.toObject()));
    }
    header = decodedText(json, u"header"_qs);
    description = decodedText(json, u"description"_qs);
    displayHelpText = JSONMapping::boolean(json, u"display_help_text"_qs);
    footer = decodedText(json, u"footer"_qs);
}

} // namespace ferrolin
