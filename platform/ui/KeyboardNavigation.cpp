/*
 * Turns the keys that reach a window into actions on its front screen: leaving it, moving the
 * focus, choosing, turning a wheel, scrolling or refreshing. Tab has its own way in, by the kind
 * of widget that received it; the other keys go through one ordered chain in which the first taker
 * wins. Targets are found afresh for each key by walking the front screen's visible views, with
 * the focus or the largest area in sight deciding between several. The focus itself lives in the
 * window's `KeyboardFocus`, which is told that the keyboard is in use.
 */
#include "platform/ui/KeyboardNavigation.h"

#include "platform/ui/Control.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace ui {

namespace {

// How far an arrow key scrolls, and how much of the last page a page key keeps in sight.
constexpr double keyScrollStep = 40;

// The walk goes up from the focused widget because Qt's focus may sit on a widget inside the text
// field or text view rather than on the field itself. A focus in another window counts as none.
bool isTextInputFocused(Window& window) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != &window)
        return false;
    for (const QWidget* widget = focus; widget; widget = widget->parentWidget())
        if (qobject_cast<const TextField*>(widget) || qobject_cast<const TextView*>(widget))
            return true;
    return false;
}

/// A key that types a character into a text input (not a shortcut, nor a key that moves).
bool typesCharacter(const QKeyEvent& event) {
    // Arrow keys bring no text and Return a control character, so neither counts. Shift is left
    // out of the refused modifiers, so a capital letter does count.
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

/// Of `views` (not empty), the one with the largest area in sight in `window`.
View* largestInSight(const Window& window, const std::vector<View*>& views) {
    // A view scrolled out of the window intersects in an empty rectangle and weighs 0. On a tie
    // the earlier view in `views` wins, as `max_element` keeps the first largest.
    const QRectF shown(QPointF(0, 0), window.size());
    const auto areaInSight = [&](const View* view) {
        const QRectF inSight = view->convertRectTo(view->bounds(), nullptr).intersected(shown);
        return inSight.width() * inSight.height();
    };
    return *std::max_element(views.begin(), views.end(), [&](const View* a, const View* b) {
        return areaInSight(a) < areaInSight(b);
    });
}

/// An arrow key that the focused control moves by (a range bar's handle).
bool stepFocused(Window& window, int key) {
    // With nothing focused the cast gives null and the answer is false, so the caller goes on to
    // the key's other uses.
    auto* control = qobject_cast<Control*>(window.keyboardFocus().focusedView());
    return control && control->isEnabled() && control->stepByKey(key);
}

} // namespace

// Adds a view before its subviews, so an outer match always stands before the ones inside it;
// `focusedList` and `escapeControl` count on this order. A hidden view ends the walk for its whole
// subtree. Visible here does not mean scrolled into the window: `largestInSight` weighs that.
void KeyboardNavigation::collectInSight(View& view, const std::function<bool(View&)>& wanted,
                                        std::vector<View*>& found) {
    if (!view.isVisible())
        return;
    if (wanted(view))
        found.push_back(&view);
    for (View* subview : view.subviews())
        collectInSight(*subview, wanted, found);
}

bool KeyboardNavigation::holdsKeyboardFocus(const View& view) {
    const QWidget* focus = QApplication::focusWidget();
    // `isAncestorOf` is false for the widget itself, hence the separate comparison.
    return focus && (focus == &view || view.isAncestorOf(focus));
}

// It reads any widget of the window, the web engine's own too, as the window's event filter
// does (see there), so the sanitizer's type check is left out here as well.
__attribute__((no_sanitize("vptr"))) View*
KeyboardNavigation::keyboardKeeper(const QWidget& widget) {
    // A `View` that has the focus itself has no keeper here. For any other widget the nearest
    // `View` above it decides alone: if that one does not keep the keys, the search stops there.
    if (qobject_cast<const View*>(&widget))
        return nullptr;
    for (QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (auto* view = qobject_cast<View*>(above))
            return view->keepsKeyboard() ? view : nullptr;
    return nullptr;
}

bool KeyboardNavigation::leavesScreen(Window& window, const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape && !(event.modifiers() & ~Qt::KeypadModifier))
        return true;
    // Alt+Left leaves only a screen that shows a view keeping the keys; elsewhere it is no leaving
    // key, and `keyPressed` then finds no use for it.
    if (event.key() != Qt::Key_Left || event.modifiers() != Qt::AltModifier)
        return false;
    std::vector<View*> keepers;
    collectInSight(
        *frontView(window), [](View& view) { return view.keepsKeyboard(); }, keepers);
    return !keepers.empty();
}

// One view around it with interaction turned off is enough to refuse, however far up it is.
bool KeyboardNavigation::takesTouches(const View& view) {
    for (const View* around = &view; around; around = around->superview())
        if (!around->isUserInteractionEnabled())
            return false;
    return true;
}

Control* KeyboardNavigation::escapeControl(View& scope) {
    std::vector<View*> controls;
    collectInSight(
        scope,
        [](View& view) {
            const auto* control = qobject_cast<Control*>(&view);
            return control && control->respondsToEscape() && control->isEnabled() &&
                   takesTouches(*control);
        },
        controls);
    // The first match in walking order wins, so an outer control comes before one inside it. The
    // cast holds because only controls passed the test.
    return controls.empty() ? nullptr : static_cast<Control*>(controls.front());
}

// Follows the chain of presented screens to the top, but stops below one that is being dismissed,
// so keys pressed while it goes already belong to the screen under it. Null when the window has no
// root.
ViewController* KeyboardNavigation::frontController(Window& window) {
    ViewController* front = window.rootViewController();
    while (front && front->presentedViewController() &&
           !front->presentedViewController()->isBeingDismissed())
        front = front->presentedViewController();
    return front;
}

// Falls back to the window while there is no front screen or its view is not loaded, so callers
// can dereference the result.
View* KeyboardNavigation::frontView(Window& window) {
    ViewController* front = frontController(window);
    return front && front->isViewLoaded() ? front->view() : &window;
}

bool KeyboardNavigation::tabPressed(Window& window, QWidget& receiver, const QKeyEvent& event) {
    // Qt usually reports Shift+Tab as `Key_Backtab`, but Tab with Shift is accepted too. Ctrl+Tab
    // is neither, and is refused below.
    const bool backwards = event.key() == Qt::Key_Backtab ||
                           (event.key() == Qt::Key_Tab && event.modifiers() == Qt::ShiftModifier);
    if (!backwards && !(event.key() == Qt::Key_Tab && event.modifiers() == Qt::NoModifier))
        return false;
    // A single-line input, a text view whose tab is not content, or a view of the window; not
    // a text view that types it, a web page or another widget with its own use for the key.
    const auto* editor = qobject_cast<QTextEdit*>(&receiver);
    if (!qobject_cast<QLineEdit*>(&receiver) && !qobject_cast<View*>(&receiver) &&
        !(editor && editor->tabChangesFocus()))
        return false;
    return moveFocus(window, !backwards);
}

bool KeyboardNavigation::moveFocus(Window& window, bool forward) {
    window.keyboardFocus().keyUsed();
    return window.keyboardFocus().move(forward);
}

// Some conditions below do the work themselves: a branch whose call declines lets the key fall to
// the next. Down, for instance, tries the focused control's step, the next item, the next row, a
// wheel, and last a scroll of 40. Escape, Return and Space outside text end in their own branch,
// so a refusal there never scrolls.
bool KeyboardNavigation::keyPressed(Window& window, const QKeyEvent& event, bool fromTextInput) {
    const int key = event.key();
    // The keypad flag is ignored, so Enter and the arrows of the number pad work like the others.
    const bool plain = !(event.modifiers() & ~Qt::KeypadModifier);
    KeyboardFocus& focus = window.keyboardFocus();
    bool handled = false;
    if (leavesScreen(window, event)) {
        ViewController* front = frontController(window);
        handled = front && front->performEscape();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // An input's own Return came first; after it, only the front screen's default.
        ViewController* front = frontController(window);
        // In text, Return never reaches the focus's choices. Outside it the order matters: the
        // focused stop comes before the screen's own Return, and the first stop is tried only when
        // both decline.
        if (fromTextInput || isTextInputFocused(window))
            handled = front && front->performReturn();
        else
            handled =
                focus.chooseFocused() || (front && front->performReturn()) || focus.chooseFirst();
    } else if (key == Qt::Key_Space && plain && !isTextInputFocused(window)) {
        handled = focus.chooseFocused() || focus.chooseFirst();
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left ||
                key == Qt::Key_Right) &&
               plain && stepFocused(window, key)) {
        handled = true;
    } else if ((key == Qt::Key_Up || key == Qt::Key_Down) && plain &&
               (focus.moveItem(0, key == Qt::Key_Down ? 1 : -1) ||
                focus.moveRow(key == Qt::Key_Down ? 1 : -1))) {
        handled = true;
    } else if ((key == Qt::Key_Left || key == Qt::Key_Right) && plain &&
               focus.moveItem(key == Qt::Key_Right ? 1 : -1, 0)) {
        handled = true;
    } else if (plain && turnWheel(window, key)) {
        handled = true;
    } else if (typesCharacter(event) && focus.typeIntoRinged(event)) {
        handled = true;
    } else {
        handled = scroll(window, event);
    }
    if (!handled)
        handled = refresh(window, event);
    // A key that did nothing, such as Shift alone, does not make the focus show.
    if (handled)
        focus.keyUsed();
    return handled;
}

bool KeyboardNavigation::turnWheel(Window& window, int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    std::vector<View*> wheels;
    collectInSight(
        *frontView(window),
        [](View& view) {
            const auto* wheel = qobject_cast<PickerView*>(&view);
            return wheel && wheel->isUserInteractionEnabled() && wheel->numberOfComponents() > 0;
        },
        wheels);
    if (wheels.empty())
        return false;
    // The focused wheel, else the largest; the focus goes to the wheel it turns.
    View* focused = window.keyboardFocus().focusedView();
    // The cast is sound either way: `focused` is used only when it is among the collected wheels,
    // and a null one never is.
    auto* wheel =
        static_cast<PickerView*>(std::find(wheels.begin(), wheels.end(), focused) != wheels.end()
                                     ? focused
                                     : largestInSight(window, wheels));
    // A wheel that does not turn leaves the focus alone and the key free for scrolling.
    if (!wheel->turnByKey(key))
        return false;
    window.keyboardFocus().focusOn(*wheel);
    return true;
}

bool KeyboardNavigation::scroll(Window& window, const QKeyEvent& event) {
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    const int key = event.key();
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    if (!horizontal && key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp &&
        key != Qt::Key_PageDown && key != Qt::Key_Home && key != Qt::Key_End)
        return false;
    ScrollView* list = focusedList(window, horizontal);
    if (!list)
        return false;
    // `scrollByKey` takes a change, not a target, so Home and End subtract the present offset: at
    // 500, with a minimum of -20, Home moves by -520.
    const double offset = list->contentOffset().y();
    // A list 600 high pages by 560, keeping 40 of the old page in sight; one 60 high pages by 40,
    // not 20, so a page key never moves less than an arrow.
    const double page = std::max(keyScrollStep, list->size().height() - keyScrollStep);
    // How far each key moves the offset.
    const std::pair<int, QPointF> steps[] = {
        {Qt::Key_Up, QPointF(0, -keyScrollStep)},
        {Qt::Key_Down, QPointF(0, keyScrollStep)},
        {Qt::Key_Left, QPointF(-keyScrollStep, 0)},
        {Qt::Key_Right, QPointF(keyScrollStep, 0)},
        {Qt::Key_PageUp, QPointF(0, -page)},
        {Qt::Key_PageDown, QPointF(0, page)},
        {Qt::Key_Home, QPointF(0, list->minimumContentOffset().y() - offset)},
        {Qt::Key_End, QPointF(0, list->maximumContentOffset().y() - offset)},
    };
    for (const auto& [stepKey, change] : steps)
        if (stepKey == key)
            list->scrollByKey(change);
    // A page's keys take the focus in the list with the page.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
        key == Qt::Key_End)
        window.keyboardFocus().listPaged(*list, key == Qt::Key_PageDown || key == Qt::Key_End);
    // The key counts as handled even when the list already stood at its end.
    return true;
}

ScrollView* KeyboardNavigation::focusedList(Window& window, bool horizontal) {
    // A list whose content fits has equal limits and is passed over, so the key goes to one that
    // can move along the key's axis.
    const auto canMove = [horizontal](const ScrollView& list) {
        return list.isScrollEnabled() &&
               (horizontal ? list.maximumContentOffset().x() > list.minimumContentOffset().x()
                           : list.maximumContentOffset().y() > list.minimumContentOffset().y());
    };
    std::vector<View*> lists;
    collectInSight(
        *frontView(window),
        [&](View& view) {
            const auto* list = qobject_cast<ScrollView*>(&view);
            return list && canMove(*list);
        },
        lists);
    if (lists.empty())
        return nullptr;
    // The innermost list that holds the focused input, else the largest one in sight.
    const auto holding = std::find_if(lists.rbegin(), lists.rend(),
                                      [](const View* list) { return holdsKeyboardFocus(*list); });
    if (holding != lists.rend())
        return static_cast<ScrollView*>(*holding);
    return static_cast<ScrollView*>(largestInSight(window, lists));
}

// The focus plays no part: among lists with an enabled refresh control, the largest in sight is
// refreshed. The modifiers must match exactly, so Ctrl+Shift+R does nothing here.
bool KeyboardNavigation::refresh(Window& window, const QKeyEvent& event) {
    const bool refreshKey = (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier) ||
                            (event.key() == Qt::Key_R && event.modifiers() == Qt::ControlModifier);
    if (!refreshKey)
        return false;
    std::vector<View*> lists;
    collectInSight(
        *frontView(window),
        [](View& view) {
            const auto* list = qobject_cast<ScrollView*>(&view);
            return list && list->refreshControl() && list->refreshControl()->isEnabled();
        },
        lists);
    if (lists.empty())
        return false;
    static_cast<ScrollView*>(largestInSight(window, lists))->refreshByKey();
    return true;
}

} // namespace ui
