/*
 * Encodes a line as UTF-8 and hands it, break included, to one write.
 */
#include "platform/foundation/Console.h"

#include <cstdio>

namespace foundation {

void Console::printLine(const QString& line) {
    const QByteArray text = line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}

} // namespace foundation
