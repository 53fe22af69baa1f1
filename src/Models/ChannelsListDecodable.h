// The channel list of a program: {"content_channels": [channel, ...]}. The channels keep the
// order of the answer; one channel that does not decode fails the whole list.
#pragma once

#include "Models/ChannelDecodable.h"

#include <vector>

namespace ferrolin {

struct ChannelsListDecodable {
    std::vector<ChannelDecodable> items;

    static ChannelsListDecodable decode(const coding::Decoder& decoder) {
        return ChannelsListDecodable{
            decoder.decode<std::vector<ChannelDecodable>>(u"content_channels"_qs)};
    }
};

} // namespace ferrolin
