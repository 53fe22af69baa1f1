#include "Models/AssistantBootstrapResponseCodable.h"

#include <stdexcept>

namespace ferrolin {

namespace {

const QString landingKey = u"landing"_qs;
const QString searchKey = u"search"_qs;
const QString quickAccessKey = u"quick_access"_qs;

} // namespace

std::optional<AssistantBootstrapResponseCodable>
AssistantBootstrapResponseCodable::fromJSON(const QJsonObject& json) {
    for (const QString& key : {landingKey, searchKey, quickAccessKey}) {
        if (!json.value(key).isObject())
            return std::nullopt;
    }
    return AssistantBootstrapResponseCodable{json.value(landingKey).toObject().toVariantMap(),
                                             json.value(searchKey).toObject().toVariantMap(),
                                             json.value(quickAccessKey).toObject().toVariantMap()};
}

AssistantBootstrapResponseCodable
AssistantBootstrapResponseCodable::fromPropertyList(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantMap)
        throw std::invalid_argument("the assistant bootstrap is not a dictionary");
    const QVariantMap map = value.toMap();
    for (const QString& key : {landingKey, searchKey, quickAccessKey}) {
        if (map.value(key).typeId() != QMetaType::QVariantMap)
            throw std::invalid_argument("an assistant bootstrap member is missing");
    }
    return AssistantBootstrapResponseCodable{map.value(landingKey).toMap(),
                                             map.value(searchKey).toMap(),
                                             map.value(quickAccessKey).toMap()};
}

QVariant AssistantBootstrapResponseCodable::toPropertyList() const {
    return QVariantMap{{landingKey, landing}, {searchKey, search}, {quickAccessKey, quickAccess}};
}

} // namespace ferrolin
