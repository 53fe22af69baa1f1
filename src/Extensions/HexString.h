// The one parser of hex colour texts ("#4A90E2", "4A90E2", "0x4A90E2"), the app's
// UInt(hexString:). It never fails: a text without hexadecimal digits gives 0.
#pragma once

#include <QStringView>

namespace ferrolin {

class HexString {
public:
    HexString() = delete;

    /// Skips every leading "#", accepts an optional "0x" or "0X", then reads hexadecimal digits
    /// (either case) up to the first other character. An empty or unreadable text gives 0; a
    /// value beyond 64 bits gives the largest 64-bit value. Leading blanks are not skipped.
    static quint64 unsignedValue(QStringView hexString);
};

} // namespace ferrolin
