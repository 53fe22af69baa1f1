// What a window does with the keys of a hardware keyboard that its views leave to it, as the
// platform does with one: Tab and Shift+Tab move between the text inputs of the front screen
// in their reading order (top to bottom, then left to right); Escape asks the front screen to
// cancel (`ViewController::performEscape`: an alert takes its cancel action, another screen
// taps its close or cancel control); the arrow keys, Page Up, Page Down, Home and End scroll
// the focused list: the one holding the focused input, else the largest list in sight; F5 and
// Ctrl+R refresh the largest list in sight that offers pull to refresh, as a pull would.
//
// The front screen is the controller presented last over the window's root (the root when
// nothing is presented); without a root, the window's whole tree.
#pragma once

class QKeyEvent;
class QWidget;

namespace ui {

class Control;
class ScrollView;
class View;
class ViewController;
class Window;

class KeyboardNavigation {
public:
    /// Moves the focus to the next (or previous) text input when `event`, sent to `receiver`,
    /// is Tab or Shift+Tab and the receiver leaves Tab to the window (a text view types it);
    /// false when it did nothing.
    static bool tabPressed(Window& window, QWidget& receiver, const QKeyEvent& event);
    /// Moves the focus to the next (or previous) text input; false when there is none.
    static bool moveFocus(Window& window, bool forward);
    /// Handles `event` when it is one of the keys above; false when it did nothing.
    static bool keyPressed(Window& window, const QKeyEvent& event);
    /// The enabled close or cancel control in sight in `scope`, if any.
    static Control* escapeControl(View& scope);

private:
    static ViewController* frontController(Window& window);
    static View* frontView(Window& window);
    static bool scroll(Window& window, const QKeyEvent& event);
    static bool refresh(Window& window, const QKeyEvent& event);
    /// The list the scrolling keys move along that axis, if any.
    static ScrollView* focusedList(Window& window, bool horizontal);
};

} // namespace ui
