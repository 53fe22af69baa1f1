// The taps of a scripted run: a member's taps on the texts they read, one after the other, so
// that a run without anyone at the screen (the demo, a test that starts the program) can answer
// an alert or post. Each time the window has settled it looks for the next text as a label
// that a tap at its centre would reach (nothing covers it, no disabled control holds it) and
// taps there, with a mouse press and release on the window, as a member's click; a text not on
// screen yet is looked for again after the next change. It writes each tap to the standard
// error ("tapped: <text>").
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace ui {
class Label;
class View;
} // namespace ui

namespace ferrolin {

class ScriptedTaps : public QObject {
    Q_OBJECT
public:
    /// Starts tapping `texts` in `window` (a ui::Window); a child of the window.
    ScriptedTaps(QWidget* window, QStringList texts);

    /// The label showing `text` that a tap in `window` would reach now, or none.
    static ui::Label* reachableLabel(ui::View& window, const QString& text);

private:
    void watch();
    void settled();

    QPointer<QWidget> window_;
    QStringList texts_;
};

} // namespace ferrolin
