// The logging category of the promises ("ferrolin.async"), so that QT_LOGGING_RULES can show or
// hide their messages (warnings and errors only unless asked for more). The layer is headers only,
// so the category is an inline function.
#pragma once

#include <QLoggingCategory>

namespace async {

inline const QLoggingCategory& asyncLog() {
    static const QLoggingCategory category("ferrolin.async", QtWarningMsg);
    return category;
}

} // namespace async
