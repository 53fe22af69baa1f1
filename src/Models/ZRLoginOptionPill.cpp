/*
 * Reads a login option as a button plus its default flag; the destination stays empty until the
 * flow links it.
 */
#include "Models/ZRLoginOptionPill.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

ZRLoginOptionPill::ZRLoginOptionPill(const QJsonObject& json)
    : ZRButtonModel(ZRButtonModel::fromJSON(json)) {
    isDefault = JSONMapping::boolean(json, u"default"_qs);
}

} // namespace ferrolin
