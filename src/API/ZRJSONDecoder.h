// Decodes the parsed body of a service response into typed values, with the service's one
// date format ("yyyy-MM-dd'T'HH:mm:ssZZZZZ", en_US_POSIX) and with the body at hand for
// elements that keep their own JSON (ItemWithJsonSource).
#pragma once

#include "platform/coding/JSONDecoder.h"

namespace ferrolin {

class ZRJSONDecoder : public coding::JSONDecoder {
public:
    ZRJSONDecoder();
};

} // namespace ferrolin
