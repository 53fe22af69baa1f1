// Hands a link to the desktop's program for it: a browser, a mail program, a file manager. When
// the desktop has none, Qt names the whole link on the terminal, and a mail link carries the
// message itself; so Qt's own lines about the hand-off are held back, and a failure is told by
// the kind of link alone.
#pragma once

#include <QUrl>

namespace ui {

class DesktopHandOff {
public:
    /// Whether a program of the desktop took `url`.
    static bool open(const QUrl& url);
};

} // namespace ui
