// The logging category of the app ("ferrolin.app"): every message of the app's own code goes
// through it, so that QT_LOGGING_RULES can show or hide them together. Left alone, it shows
// warnings and errors only: the terminal gets nothing else.
#pragma once

#include <QLoggingCategory>

namespace ferrolin {

Q_DECLARE_LOGGING_CATEGORY(appLog)

} // namespace ferrolin
