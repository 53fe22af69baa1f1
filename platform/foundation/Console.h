// The lines the app prints for whoever watches its terminal, as a print statement prints them:
// on the standard output, whatever the logging rules say, one line each, in the words given.
// Only the few lines a developer of the app is meant to see go here (a missing configuration, a
// fixed note of a failure); everything else the app has to say goes through its logging
// categories, which QT_LOGGING_RULES filters.
#pragma once

#include <QString>

namespace foundation {

class Console {
public:
    /// Writes `line` and a line break to the standard output in one piece, so that lines of two
    /// threads never interleave, and flushes it, so that it shows at once on a pipe too.
    static void printLine(const QString& line);
};

} // namespace foundation
