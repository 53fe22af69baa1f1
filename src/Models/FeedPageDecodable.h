// A page of feed elements listed under one key of the answer (`key`), in the order of the array.
// The key is required; one element that fails fails the page. `Element` is how each element is
// read: decoded with its own JSON, or straight into the record that stores it.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <vector>

namespace ferrolin {

template <const char16_t* key, typename Element> struct FeedPageDecodable {
    std::vector<Element> items;

    static FeedPageDecodable decode(const coding::Decoder& decoder) {
        return FeedPageDecodable{decoder.decode<std::vector<Element>>(QString::fromUtf16(key))};
    }
};

} // namespace ferrolin
