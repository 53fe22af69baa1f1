// Reads an UnvalidatedURL member: any JSON string is accepted (a string that is no URL gives a
// holder without one); a value of another type fails.
#pragma once

#include "API/Decoder.h"
#include "Extensions/UnvalidatedURL.h"

namespace ferrolin {

template <> struct Decoding<UnvalidatedURL> {
    static UnvalidatedURL decode(const Decoder& decoder) {
        decoder.decodeString(); // the type mismatch of a value that is not text
        return *UnvalidatedURL::decode(decoder.value());
    }
};

} // namespace ferrolin
