/*
 * Reads a share intent from JSON, taking both required texts before it builds anything.
 */
#include "Models/ShareIntent.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

std::optional<ShareIntent> ShareIntent::fromJSON(const QJsonObject& json) {
    const std::optional<QString> advocateID = JSONMapping::string(json, u"advocate_id"_qs);
    const std::optional<QString> channel = JSONMapping::string(json, u"channel"_qs);
    if (!advocateID || !channel)
        return std::nullopt;
    ShareIntent intent;
    intent.advocateID = *advocateID;
    intent.channel = *channel;
    // Not part of the test above: a share without a usable URL is still returned, with this left
    // empty.
    intent.trackableURL = JSONMapping::url(json, u"trackable_url"_qs);
    return intent;
}

} // namespace ferrolin
