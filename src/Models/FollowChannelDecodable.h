// The answer to a follow or unfollow request: {"content_channel": channel}.
#pragma once

#include "Models/ChannelDecodable.h"

namespace ferrolin {

struct FollowChannelDecodable {
    ChannelDecodable channel;

    static FollowChannelDecodable decode(const coding::Decoder& decoder) {
        return FollowChannelDecodable{decoder.decode<ChannelDecodable>(u"content_channel"_qs)};
    }
};

} // namespace ferrolin
