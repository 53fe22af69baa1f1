// Sizes of files as people read them, the way the platform's byte-count formatter writes them:
// "512 bytes", "12 KB", "1.5 MB". Pictures count 1,024 bytes to the kilobyte (memory style),
// files 1,000 (file style).
#pragma once

#include <QString>

namespace ferrolin {

class ByteCountFormatter {
public:
    enum class CountStyle { file, binary };

    static QString string(qint64 bytes, CountStyle style);
};

} // namespace ferrolin
