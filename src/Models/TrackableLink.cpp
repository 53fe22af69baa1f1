/*
 * Checks the shape of the whole array first, and only then reads the two addresses from its first
 * entry.
 */
#include "Models/TrackableLink.h"

#include "Models/JSONMapping.h"

#include <QJsonArray>

namespace ferrolin {

std::optional<TrackableLink> TrackableLink::fromJSON(const QJsonObject& json) {
    const QJsonValue links = json.value(u"trackable_links"_qs);
    if (!links.isArray() || links.toArray().isEmpty())
        return std::nullopt;
    const QJsonArray array = links.toArray();
    // Entries after the first are checked although they are not used: [{}, 5] gives no link.
    for (const QJsonValue& entry : array) {
        if (!entry.isObject())
            return std::nullopt;
    }
    const QJsonObject first = array.first().toObject();
    TrackableLink link;
    link.shortURL = JSONMapping::url(first, u"short_url"_qs);
    link.uniquifiedOriginalURL = JSONMapping::url(first, u"uniquified_original_url"_qs);
    return link;
}

} // namespace ferrolin
