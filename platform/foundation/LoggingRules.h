// The process's own rules for Qt's logging, gathered from every part of the app that has lines to
// keep off the terminal (the libraries' notes). Qt keeps one list of such rules, which each
// setting replaces: the parts add theirs here, and the list holds them all. QT_LOGGING_RULES
// comes after them and still shows what it asks for.
#pragma once

#include <QStringList>

namespace foundation {

class LoggingRules {
public:
    /// Adds `rules` ("category.level=false" lines) to the process's rules. Any thread.
    static void add(const QStringList& rules);
};

} // namespace foundation
