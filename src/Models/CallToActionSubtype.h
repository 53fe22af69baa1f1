// What a call-to-action element invites the member to do; in this version only to follow a
// channel.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class CallToActionSubtype {
    channelFollow,
};

template <> struct RawValues<CallToActionSubtype> {
    static constexpr RawValueTable<CallToActionSubtype, 1> table = {
        "CallToActionSubtype",
        {{
            {CallToActionSubtype::channelFollow, u"channel_follow"},
        }}};
};

} // namespace ferrolin
