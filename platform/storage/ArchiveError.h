// Why a keyed archive could not be decoded.
#pragma once

#include <QString>

namespace storage {

struct ArchiveError {
    enum class Code {
        None,
        NotAnArchive,       ///< the bytes are not CBOR, or not an archive's envelope
        UnsupportedVersion, ///< written by a newer format version
        Damaged,            ///< a value of the wrong shape, a stray tag, a repeated key
        TooDeep,            ///< collections or objects nest deeper than the format allows
        UnknownClass,       ///< an object's class name is neither registered nor aliased
        ObjectRejected,     ///< a class's factory refused the decoded values
    };

    Code code = Code::None;
    /// What went wrong, for logs; it names class names and keys, never stored values.
    QString message;
};

} // namespace storage
