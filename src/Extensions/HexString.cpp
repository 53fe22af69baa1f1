/*
 * Moves one index past the marks and prefix, then folds in four bits per digit.
 */
#include "Extensions/HexString.h"

#include "platform/foundation/HexDigit.h"

#include <limits>

namespace ferrolin {

quint64 HexString::unsignedValue(QStringView hexString) {
    qsizetype i = 0;
    while (i < hexString.size() && hexString[i] == u'#')
        ++i;
    if (i + 1 < hexString.size() && hexString[i] == u'0' &&
        (hexString[i + 1] == u'x' || hexString[i + 1] == u'X'))
        i += 2;

    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    bool overflowed = false;
    for (; i < hexString.size(); ++i) {
        const int digit = foundation::HexDigit::value(hexString[i]);
        if (digit < 0)
            break;
        // Beyond this limit the shift would drop set bits from the top, so sixteen F digits still
        // fit but a seventeenth digit overflows; leading zeros do not count.
        if (value > (largest >> 4))
            overflowed = true;
        else
            value = (value << 4) | quint64(digit);
    }
    return overflowed ? largest : value;
}

} // namespace ferrolin
