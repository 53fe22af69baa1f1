// What a window does with the keys of a hardware keyboard that its views leave to it, as the
// platform does with one: Tab and Shift+Tab move the keyboard's focus between the stops of the
// front screen (`KeyboardFocus`: text inputs, controls, rows of lists, items of collections);
// Return and Space choose the focused control, row or item (a ringed input begins editing, and
// so does a character typed while it is ringed, which it takes), and Return after an input's own
// takes the front screen's default (`ViewController::performReturn`: an alert's preferred
// action); Escape asks the front screen to cancel (`ViewController::performEscape`: an alert
// takes its cancel action, another screen taps its close, cancel or back control), and so does
// Alt+Left on a screen that shows content keeping the keys (a web page), which gets neither
// key before the window; the arrow keys step the focused control that moves by steps
// (`Control::stepByKey`: a range bar's handle); Up and Down move between the rows of the
// focused list, the arrow keys between the items of the focused collection; otherwise the arrow
// keys turn the wheel up on the front screen (a picker in a dialog: Up and Down a row, Left and
// Right to the wheel beside), else they, Page Up, Page Down, Home and End scroll the focused list:
// the one holding the focused input, else the largest list in sight (a page's keys take a focus in
// it with the page); F5 and Ctrl+R refresh the largest list in sight that offers pull to refresh,
// as a pull would.
//
// The front screen is the controller presented last over the window's root (the root when
// nothing is presented); without a root, the window's whole tree.
#pragma once

#include <functional>
#include <vector>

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
    /// Moves the focus to the next (or previous) stop when `event`, sent to `receiver`, is Tab
    /// or Shift+Tab and the receiver leaves Tab to the window (a text view types it unless its
    /// tab moves the focus); false when it did nothing.
    static bool tabPressed(Window& window, QWidget& receiver, const QKeyEvent& event);
    /// Moves the focus to the next (or previous) stop; false when there is none.
    static bool moveFocus(Window& window, bool forward);
    /// Handles `event` when it is one of the keys above; false when it did nothing.
    /// `fromTextInput`: it was a text input's Return first.
    static bool keyPressed(Window& window, const QKeyEvent& event, bool fromTextInput = false);
    /// Whether touches reach `view`: neither it nor a view around it takes none (the screen
    /// that a push leaves, while it runs).
    static bool takesTouches(const View& view);
    /// The enabled close or cancel control in sight in `scope` that touches reach, if any.
    static Control* escapeControl(View& scope);

    /// The front screen: the controller presented last over the window's root.
    static ViewController* frontController(Window& window);
    static View* frontView(Window& window);
    /// Adds `view` and its subviews that are shown and `wanted`, in the order of the tree.
    static void collectInSight(View& view, const std::function<bool(View&)>& wanted,
                               std::vector<View*>& found);
    /// Whether `view` or one of its subviews has Qt's keyboard focus.
    static bool holdsKeyboardFocus(const View& view);
    /// The view keeping the keys (`View::keepsKeyboard`) whose own content, not a view of the
    /// window, `widget` is part of; none otherwise.
    static View* keyboardKeeper(const QWidget& widget);
    /// Whether `event` leaves the front screen (Escape; Alt+Left where a view keeps the keys).
    static bool leavesScreen(Window& window, const QKeyEvent& event);

private:
    /// Turns the wheel in sight on the front screen by the arrow key `key`, if there is one.
    static bool turnWheel(Window& window, int key);
    static bool scroll(Window& window, const QKeyEvent& event);
    static bool refresh(Window& window, const QKeyEvent& event);
    /// The list the scrolling keys move along that axis, if any.
    static ScrollView* focusedList(Window& window, bool horizontal);
};

} // namespace ui
