/*
 * Replaces the stored channels in one write: the records are built beforehand, then stale channels
 * go, the new ones are stored and unlisted items are swept.
 */
#include "Lib/StoreChannelList.h"

#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"

namespace ferrolin {

void storeChannelList(const std::vector<ChannelDecodable>& channels, objectdb::Database& store) {
    std::vector<objectdb::Object> records;
    QVariantList ids;
    for (const ChannelDecodable& channel : channels) {
        // The size is read before the push, so the indexes run 0, 1, 2 and so on.
        records.push_back(ChannelObject(channel, qint64(records.size())).object());
        ids.append(channel.id.intValue);
    }
    store.write([&] {
        store.deleteObjects(store.objects(QString::fromLatin1(ChannelObject::typeName))
                                .filter(!objectdb::Predicate::in(u"id"_qs, ids)));
        store.addOrUpdate(records);
        FeedItemObject::deleteUnlisted(store);
    });
}

} // namespace ferrolin
