/*
 * Reads one input field of a sign-in stage from JSON, replacing what is missing or malformed with
 * defaults so that construction goes through.
 */
#include "Models/ZRLoginFlowInput.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

ZRLoginFlowInput::ZRLoginFlowInput(const QJsonObject& json) {
    fieldType = JSONMapping::string(json, u"fieldType"_qs).value_or(QString());
    fieldName = JSONMapping::string(json, u"fieldName"_qs).value_or(QString());
    helpText = foundation::PercentEncoding::removing(
                   JSONMapping::string(json, u"helpText"_qs).value_or(QString()))
                   .value_or(QString());
    // A missing value compares unequal to "false" and so makes the field required. The comparison
    // is case-sensitive: "False" also reads as required.
    required = JSONMapping::string(json, u"required"_qs) != u"false"_qs;
    // A malformed requirement stays in the list as "", so the others keep their positions.
    for (const QString& requirement :
         JSONMapping::stringArray(json, u"requirements"_qs).value_or(QStringList()))
        requirements << foundation::PercentEncoding::removing(requirement).value_or(QString());
}

} // namespace ferrolin
