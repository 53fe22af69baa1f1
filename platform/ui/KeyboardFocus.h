// The keyboard's focus in a window, as the platform keeps it with a hardware keyboard: one of
// the front screen's stops, in reading order (top to bottom, then left to right): a text input
// (focused as first responder), an enabled control with actions, a view with a tap recogniser
// (short of a list or a backdrop), or a row of a list that allows selection (a row whose cell
// holds a text input is reached through the input, and the controls in a chosen row are the
// row's). Tab and Shift+Tab go from stop to stop, the arrow keys from row to row of the
// focused list, and Return or Space chooses the focused control (`Control::
// performPrimaryAction`), view (`TapGestureRecognizer::performTap`) or row (`TableView::
// chooseRow`), as a tap on it does.
//
// The focus on a control or row is drawn (`FocusRing`) while the keyboard is in use: from a
// key it moves until the next press of the pointer. A screen that comes to the front meanwhile
// gives the focus to its first stop: its preferred view (`ViewController::
// preferredFocusedView`), else its first row, its first input, its first control that is not a
// bar's or a close control. Return or Space with nothing focused shows that first stop, and
// chooses it when it is the screen's one control, its default.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QPointer>
#include <optional>
#include <vector>

namespace ui {

class Control;
class FocusRing;
class TableView;
class View;
class Window;

class KeyboardFocus {
public:
    explicit KeyboardFocus(Window& window);
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    /// Tab (forward) or Shift+Tab: the next stop; false when the front screen has none.
    bool move(bool forward);
    /// The arrow keys: `step` rows on in the focused list; false when no row is focused.
    bool moveRow(int step);
    /// Return or Space outside text: chooses the focused control or row; false when none is.
    bool chooseFocused();
    /// Return or Space with nothing focused: the first stop takes the focus, and is chosen when
    /// it is the screen's one control; false when the screen has no stop.
    bool chooseFirst();
    /// Another screen may have come to the front.
    void frontChanged();
    /// A key reached the window's navigation: the focus is shown from now on.
    void keyUsed() { keyboardInUse_ = true; }
    /// The pointer was pressed: the focus is no longer drawn.
    void pointerPressed();

    /// The control, or the cell of the row, that the focus is drawn on; none otherwise.
    View* focusedView() const;

private:
    struct Stop {
        QPointer<View> view; // the input, the control, or the row's cell
        QPointer<TableView> list;
        IndexPath row;
        bool isRow() const { return !list.isNull(); }
    };
    std::vector<Stop> stops() const;
    std::optional<size_t> current(const std::vector<Stop>& stops) const;
    /// The first stop: the preferred view, then (`inputsFirst`) the first input, the first row,
    /// the first input otherwise, the first content control, the first stop.
    std::optional<size_t> initial(const std::vector<Stop>& stops, bool inputsFirst) const;
    bool focus(const Stop& stop);
    void focusRow(TableView& list, const IndexPath& row);
    void forget();
    /// Chooses a control or a view with a tap, as a tap in its middle does.
    void tap(View& view);
    bool inFront(const View& view) const;

    Window& window_;
    QPointer<View> item_; // a control or a view that a tap chooses
    QPointer<TableView> list_;
    IndexPath row_;
    QPointer<FocusRing> ring_;
    bool keyboardInUse_ = false;
};

} // namespace ui
