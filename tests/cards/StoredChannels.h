// The app's object store for the channel card tests, and the channels they recommend.
#pragma once

#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ChannelObject.h"
#include "platform/objectdb/Configuration.h"

namespace cardfixtures {

inline ferrolin::ChannelDecodable channel(qint64 id, qint64 followers, bool following = false) {
    ferrolin::ChannelDecodable channel;
    channel.id.intValue = id;
    channel.name = u"Channel "_qs + QString::number(id);
    channel.followerCount = followers;
    channel.following = following;
    return channel;
}

/// Stores channel `id` anew, or changes the stored one in place.
inline void storeChannel(qint64 id, qint64 followers, bool following = false) {
    if (ferrolin::ChannelObject::channelObject(id))
        ferrolin::Storage::shared().updateChannel(channel(id, followers, following));
    else
        ferrolin::Storage::shared().storeChannels({channel(id, followers, following)});
}

/// The app's object store in the test's container for as long as it lives.
class AppStore {
public:
    AppStore() { ferrolin::Storage().configureMigration(); }
    ~AppStore() { objectdb::Configuration::setDefaultConfiguration(previous_); }

private:
    objectdb::Configuration previous_ = objectdb::Configuration::defaultConfiguration();
};

} // namespace cardfixtures
