/*
 * Reads the multi-tenant flag strictly from the service's JSON and leniently from an archive, and
 * writes it back to an archive.
 */
#include "Models/BootstrapModel.h"

#include "Models/JSONMapping.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

namespace ferrolin {

std::optional<BootstrapModel> BootstrapModel::fromJSON(const QJsonObject& body) {
    const std::optional<QJsonObject> app = JSONMapping::object(body, u"mobile_app"_qs);
    if (!app)
        return std::nullopt;
    const QJsonValue flag = app->value(u"is_multitenant"_qs);
    // `toBool` alone would turn a missing key, a null or the number 1 into false; this check gives
    // no answer instead.
    if (!flag.isBool())
        return std::nullopt;
    return BootstrapModel(flag.toBool());
}

std::shared_ptr<const BootstrapModel>
BootstrapModel::fromArchive(const storage::KeyedUnarchiver& coder) {
    // The archive key is camelCase, unlike the JSON key, and must match the one in `encode`.
    return std::make_shared<BootstrapModel>(coder.decodeBool(u"isMultitenant"_qs));
}

void BootstrapModel::encode(storage::KeyedArchiver& coder) const {
    coder.encode(u"isMultitenant"_qs, isMultitenant);
}

} // namespace ferrolin
