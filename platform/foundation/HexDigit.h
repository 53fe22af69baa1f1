// The one reader of hexadecimal digits, for percent escapes and hex numbers.
#pragma once

#include <QChar>

namespace foundation {

class HexDigit {
public:
    HexDigit() = delete;

    /// The value (0 to 15) of `c` as a hexadecimal digit of either case, or -1 when it is none.
    static constexpr int value(QChar c) {
        const char16_t code = c.unicode();
        if (code >= u'0' && code <= u'9')
            return code - u'0';
        if (code >= u'a' && code <= u'f')
            return code - u'a' + 10;
        if (code >= u'A' && code <= u'F')
            return code - u'A' + 10;
        return -1;
    }
};

} // namespace foundation
