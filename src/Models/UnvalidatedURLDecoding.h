// Reads an UnvalidatedURL member: any JSON string is accepted (a string that is no URL gives a
// holder without one); a value of another type fails.
#pragma once

#include "Extensions/UnvalidatedURL.h"
#include "platform/coding/Decoder.h"

namespace coding {

template <> struct Decoding<ferrolin::UnvalidatedURL> {
    static ferrolin::UnvalidatedURL decode(const Decoder& decoder) {
        decoder.decodeString(); // the type mismatch of a value that is not text
        return *ferrolin::UnvalidatedURL::decode(decoder.value());
    }
};

} // namespace coding
