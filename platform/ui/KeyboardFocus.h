// The keyboard's focus in a window, as the platform keeps it with a hardware keyboard: one of
// the front screen's stops, in reading order (top to bottom, then left to right, the stops
// inside a list keeping together at the list's place): a text input (focused as first
// responder), an enabled control with actions, a view with a tap recogniser (short of a list
// or a backdrop), a row of a list that allows selection (a row whose cell holds a text input is
// reached through the input), an item of a collection that a tap chooses, a wheel (a dialog's
// picker, which rings its middle row itself), or a view whose
// content keeps the keys (a web page: it is given them, and no ring); the controls inside a
// row or an item follow it. Tab and Shift+Tab go from stop to stop (from a row that the arrow
// keys ringed and that is no stop of its own, into it or to the stop before it), the arrow keys
// from row to row of the focused list and from item to item of the focused collection, and
// Return or Space chooses the focused control (`Control::performPrimaryAction`), view
// (`TapGestureRecognizer::performTap`), row (`TableView::chooseRow`) or item (a tap on it), as
// a tap on it does. An input that declines the keyboard (its choices come from a sheet that a
// tap on it opens) is focused as a view with a tap.
//
// The focus on a control, row or item is drawn (`FocusRing`) while the keyboard is in use: from
// a key it moves until the next press of the pointer. A screen that comes to the front
// meanwhile gives the focus to its first stop: its preferred view (`ViewController::
// preferredFocusedView`), else its first row or item (not of a sideways row, which comes in
// reading order), its first input, its first control that is not a bar's or a close control. An
// input that a screen's appearance focuses is ringed, not edited: only the screen's own call, or
// the member's Return, Space, typed character or click begins editing. A screen that comes back
// (another one over it went) has its focus back where it was, on the control that opened the other
// one, also when it focuses an input of its own as it appears or the other one gave its content the
// keys as it appeared. Tab from nowhere goes to the first input when it comes before the first row,
// as in a form. Return or Space with nothing focused shows that first stop, and chooses it when it
// is the screen's one control, its default. A row covered by a view with a tap (a card that opens
// its story), or whose cell names the tap that chooses it (`TableViewCell::choosingTap`), is chosen
// by that tap, and that view is no stop of its own; nor is a view whose tap calls the target and
// action of a stop before it (the title of a card whose picture opens it): one stop for each thing
// a member can do. A row that holds a text field, greyed or not, is reached through the field only.
// A focused stop is scrolled, with its ring, clear of the bars over the lists that hold it
// (`areaInSight`), and kept so when it moves in its list (a message that shows above it pushes it
// down) or something comes over it (a toast) while it is in sight. A focused stop that goes while
// its screen stays leaves the focus to the stop that takes its place: the first stop of the row in
// its row's place (its card left the list), the like of the control that opened the form it was in
// (a stage of the sign-in built anew in place of the form), else the stop where it was; it has gone
// when its row's place still shows, though the list moved as the row went. Up and Down go between
// the actions of an alert or an action sheet.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace ui {

class CollectionView;
class Control;
class FocusRing;
class FocusedViewWatch;
class ScrollView;
class TableView;
class TapGestureRecognizer;
class View;
class ViewController;
class Window;

class KeyboardFocus {
public:
    explicit KeyboardFocus(Window& window);
    ~KeyboardFocus();
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    /// Tab (forward) or Shift+Tab: the next stop; false when the front screen has none.
    bool move(bool forward);
    /// Up or Down: `step` rows on in the focused list, from its focused row or from a control
    /// in one, or along the column of an alert's or an action sheet's actions from the focused
    /// one; false when no row holds the focus. The list scrolls as the keys that scroll
    /// move it (`ScrollView::keyMovedContent`); past its first row it goes to its top, past its
    /// last to its end, and the focus goes on to the row after once the list has one.
    bool moveRow(int step);
    /// A page key (Page Up, Page Down, Home, End) scrolled `list`: a focus in it goes to the
    /// first row whole in sight, or the last (`towardsEnd`), so that the next arrow goes on
    /// from where the member looks.
    void listPaged(ScrollView& list, bool towardsEnd);
    /// An arrow key: to the nearest item of the focused collection that way (`dx` or `dy` is
    /// -1 or 1); false when no item holds the focus, or none lies that way and the collection
    /// does not scroll that way (its end holds the focus).
    bool moveItem(int dx, int dy);
    /// Return or Space outside text: chooses the focused control, row or item; false when none
    /// is.
    bool chooseFocused();
    /// Return or Space with nothing focused: the first stop takes the focus, and is chosen when
    /// it is the screen's one control; false when the screen has no stop.
    bool chooseFirst();
    /// Another screen may have come to the front: the focus goes back where it was on a screen
    /// that comes back, else to the new screen's first stop; an input there is ringed, not
    /// edited.
    void frontChanged();
    /// A key that types a character, outside text: the ringed input begins editing and takes
    /// it; false when no input is ringed or it declines.
    bool typeIntoRinged(const QKeyEvent& event);
    /// A key reached the window's navigation: the focus is shown from now on.
    void keyUsed() { keyboardInUse_ = true; }
    /// The pointer was pressed: the focus is no longer drawn.
    void pointerPressed();
    /// The stop `view` takes the focus (a wheel that the arrow keys turned); false when it is
    /// no stop of the front screen. An input is ringed, not edited.
    bool focusOn(View& view);
    /// The keys went into `keeper`, a view that keeps them (`View::keepsKeyboard`): it holds
    /// the focus, undrawn, and Tab moves on from it once it gives the keys back.
    void keysTakenBy(View& keeper);

    /// The control, or the cell of the row, that the focus is drawn on; none otherwise.
    View* focusedView() const;

private:
    struct Stop {
        QPointer<View> view;      // the input, the control, the view, or the row's or item's cell
        QPointer<TableView> list; // a row's
        QPointer<CollectionView> collection; // an item's
        IndexPath path;                      // the row's or the item's
        bool isRow() const { return !list.isNull(); }
        bool isItem() const { return !collection.isNull(); }
    };
    /// Stops at a place in the window: one, or a list's, or a row or item with its controls.
    struct Placed {
        QRect area; // in the window
        std::vector<Stop> stops;
    };
    /// Where the followed view was when it was last looked at.
    struct Followed {
        QRectF inWindow;
        QPointer<ScrollView> list;       // the innermost list that scrolls it
        QRectF inList;                   // in that list's content
        QPointF listOffset;              // that list's content offset
        bool inSight = false;            // with its ring, clear of the bars over that list
        QPointer<TableView> rowList;     // the list of the row it is in, or is
        IndexPath row;                   // that row
        QPointer<ViewController> screen; // the top-most screen shown
        QString identity;                // a focused control's (`identityOf`)
    };
    /// Adds the stops of `view` and its subviews to `out`; `wholeTap` chooses the item they are
    /// in, if any.
    void collect(View& view, const TapGestureRecognizer* wholeTap, std::vector<Placed>& out) const;
    /// The row or item stop of `subview` of `view`, if it is one.
    std::optional<Stop> choosable(View& view, View& subview) const;
    static std::vector<Stop> inReadingOrder(std::vector<Placed>& placed);
    /// The row `step` on from `row` in `list`, over the ends of sections; none past its ends.
    static std::optional<IndexPath> neighbourRow(const TableView& list, IndexPath row, int step);
    std::vector<Stop> stops() const;
    std::optional<size_t> current(const std::vector<Stop>& stops) const;
    /// The first of `stops` inside the focused row's cell: a row that the arrow keys ringed
    /// and that is no stop of its own (a card reached through its fields), from which Tab goes
    /// on into the card and Shift+Tab to the stop before it.
    std::optional<size_t> firstInFocusedRow(const std::vector<Stop>& stops) const;
    /// The first stop: the preferred view, then (`inputsFirst`) the first input, the first row,
    /// the first input otherwise, the first content control, the first stop.
    std::optional<size_t> initial(const std::vector<Stop>& stops, bool inputsFirst) const;
    /// `beginsEditing`: an input becomes first responder; otherwise it is ringed only.
    /// `intoSight`: the lists around it scroll to show it.
    bool focus(const Stop& stop, bool beginsEditing = true, bool intoSight = true);
    /// The input becomes first responder; false when it declines.
    bool beginEditing(View& input);
    /// Gives Qt's focus to `keeper`, a view that keeps the keys, for `reason`.
    bool giveKeysTo(View& keeper, Qt::FocusReason reason);
    /// Up or Down from the focused action of an alert to the one above or below it.
    bool moveAlongColumn(int step);
    void focusRow(TableView& list, const IndexPath& row);
    void focusItem(CollectionView& collection, const IndexPath& item);
    /// Scrolls the lists around `view` as little as shows it clear of the bars over them.
    void scrollIntoSight(View& view);
    /// Qt's keyboard focus went from `before` to `now`: an input of this window that ended
    /// editing is ringed.
    void keysLeft(QWidget* before, QWidget* now);
    /// Keeps the focus of a screen that another one covers, for when it comes back; a control
    /// that went with its stage is kept by what it was and where (`Followed`).
    void rememberFocus();
    /// What a control is to the member: its kind and its title or label; empty without one.
    static QString identityOf(const View& view);
    /// The remembered stop among `stops`, latest first, or (`inScreenBuiltAnew`) the like of a
    /// remembered control whose screen went and was built anew in its place; it and those
    /// after it are forgotten.
    std::optional<size_t> takeRemembered(const std::vector<Stop>& stops, bool inScreenBuiltAnew);
    /// Whether `stop` is the focused control, view, row or item.
    bool holds(const Stop& stop) const;
    void forget();
    /// The view the focus is on: the control, view or input, or the row's or item's cell.
    View* focusedStopView() const;
    /// From now on, the focus's moves and end are followed on `view`.
    void follow(View* view);
    /// Follows `view` on from where it is now, for the screen the focus was placed on.
    void followAgain(View& view);
    Followed placeOf(View& view) const;
    /// The followed view moved, hid or went.
    void followedChanged();
    /// The focus goes to the stop that takes the place of `gone`: the like of the control that
    /// opened its screen when that screen was built anew, else the row that stands in its row's
    /// place, else the stop at its place in the window, or the nearest one.
    void takePlaceOf(const Followed& gone);
    /// The row in the place of the row `gone` was in (the list's last when that row was
    /// last); none when its list shows no rows.
    std::optional<IndexPath> rowInPlaceOf(const Followed& gone) const;
    /// Whether the list of the row `gone` was in shows the row in its place.
    bool rowPlaceShown(const Followed& gone) const;
    /// Chooses a control or a view with a tap, as a tap in its middle does.
    void tap(View& view);
    bool inFront(const View& view) const;

    Window& window_;
    QPointer<View> item_;                 // a control or a view that a tap chooses
    bool itemDeclined_ = false;           // the item is an input that declined the keyboard
    QPointer<TableView> list_;            // of the focused row
    QPointer<CollectionView> collection_; // of the focused item
    IndexPath path_;                      // the focused row or item
    QPointer<FocusRing> ring_;
    bool keyboardInUse_ = false;
    /// A stop of a screen that another one covers.
    struct Remembered {
        Stop stop;
        QString identity; // a control's (`identityOf`)
        QRectF inWindow;  // where it was
    };
    std::vector<Remembered> earlier_; // the focus of screens that others cover, oldest first
    QMetaObject::Connection editingEnds_;
    bool placing_ = false; // the focus moves on: an input that ends editing is not ringed
    std::unique_ptr<FocusedViewWatch> watch_;
    Followed followed_;
    /// Down past the last row of `list`, which was `after`: the focus goes on once it comes.
    struct Awaited {
        QPointer<TableView> list;
        IndexPath after;
    } awaited_;
};

} // namespace ui
