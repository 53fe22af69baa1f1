// The edit that turned one text into another, as text inputs report it to their delegates.
#pragma once

#include <QString>

namespace ui {

struct TextChange {
    /// The replaced range of the text before, and the text that took its place.
    int start = 0;
    int length = 0;
    QString replacement;

    /// The smallest single replacement that turns `before` into `after`.
    static TextChange between(const QString& before, const QString& after);
};

} // namespace ui
