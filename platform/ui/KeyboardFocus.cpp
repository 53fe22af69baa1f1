#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/Control.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <algorithm>
#include <functional>

namespace ui {

namespace {

bool isFocusableTextInput(const View& view) {
    return (qobject_cast<const TextField*>(&view) || qobject_cast<const TextView*>(&view)) &&
           view.canBecomeFirstResponder();
}

bool isChoosableControl(View& view) {
    auto* control = qobject_cast<Control*>(&view);
    return control && !qobject_cast<TextField*>(control) &&
           !qobject_cast<RefreshControl*>(control) && control->isEnabled() &&
           control->isUserInteractionEnabled() && control->hasActions() &&
           !control->bounds().isEmpty();
}

// A view that a tap chooses: one with a tap recogniser, short of a list or a backdrop that
// covers half the window or more (a tap there closes or leaves what is over it).
TapGestureRecognizer* keyboardTap(View& view, const Window& window) {
    if (qobject_cast<ScrollView*>(&view) || qobject_cast<Control*>(&view) ||
        !view.isUserInteractionEnabled() || view.bounds().isEmpty())
        return nullptr;
    const QSizeF size = view.bounds().size();
    if (size.width() * size.height() >= window.size().width() * window.size().height() / 2)
        return nullptr;
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto* tap = dynamic_cast<TapGestureRecognizer*>(recognizer.get());
            tap && tap->isEnabled())
            return tap;
    return nullptr;
}

bool cellHoldsTextInput(View& view) {
    std::vector<View*> inputs;
    KeyboardNavigation::collectInSight(view, isFocusableTextInput, inputs);
    return !inputs.empty();
}

bool isInNavigationBar(const View& view) {
    for (const QWidget* widget = &view; widget; widget = widget->parentWidget())
        if (qobject_cast<const NavigationBar*>(widget))
            return true;
    return false;
}

} // namespace

KeyboardFocus::KeyboardFocus(Window& window) : window_(window) {}

KeyboardFocus::~KeyboardFocus() {
    if (ring_ && !ring_->parentWidget())
        delete ring_.data();
}

std::vector<KeyboardFocus::Stop> KeyboardFocus::stops() const {
    std::vector<Stop> found;
    const std::function<void(View&)> visit = [&](View& view) {
        if (!view.isVisible() || &view == ring_.data())
            return;
        if (isFocusableTextInput(view)) {
            found.push_back({&view, nullptr, {}});
            return;
        }
        if (isChoosableControl(view) || keyboardTap(view, window_)) {
            found.push_back({&view, nullptr, {}});
            return;
        }
        auto* list = qobject_cast<TableView*>(&view);
        for (View* subview : view.subviews()) {
            auto* cell =
                list && list->allowsSelection() ? qobject_cast<TableViewCell*>(subview) : nullptr;
            const auto row = cell ? list->indexPathForCell(cell) : std::nullopt;
            if (row && cell->isVisible() && !cellHoldsTextInput(*cell))
                found.push_back({cell, list, *row});
            else
                visit(*subview);
        }
    };
    visit(*KeyboardNavigation::frontView(window_));
    const auto place = [this](const Stop& stop) {
        const QPoint corner = stop.view->mapTo(&window_, QPoint(0, 0));
        return std::make_pair(corner.y(), corner.x());
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Stop& a, const Stop& b) { return place(a) < place(b); });
    return found;
}

std::optional<size_t> KeyboardFocus::current(const std::vector<Stop>& stops) const {
    for (size_t index = 0; index < stops.size(); ++index) {
        const Stop& stop = stops[index];
        if (stop.isRow() ? stop.list == list_ && stop.row == row_
                         : (stop.view == item_.data() && item_) ||
                               (isFocusableTextInput(*stop.view) &&
                                KeyboardNavigation::holdsKeyboardFocus(*stop.view)))
            return index;
    }
    return std::nullopt;
}

std::optional<size_t> KeyboardFocus::initial(const std::vector<Stop>& stops,
                                             bool inputsFirst) const {
    if (stops.empty())
        return std::nullopt;
    const auto firstWhere = [&](const std::function<bool(const Stop&)>& wanted) {
        const auto found = std::find_if(stops.begin(), stops.end(), wanted);
        return found == stops.end() ? std::nullopt
                                    : std::optional<size_t>(size_t(found - stops.begin()));
    };
    ViewController* front = KeyboardNavigation::frontController(window_);
    if (View* preferred = front ? front->preferredFocusedView() : nullptr)
        if (const auto index = firstWhere([&](const Stop& stop) { return stop.view == preferred; }))
            return index;
    const auto firstInput = [&] {
        return firstWhere([](const Stop& stop) { return isFocusableTextInput(*stop.view); });
    };
    // Tab from nowhere goes to the first input, as in a form; a screen that appears does not
    // open its input by itself.
    if (const auto index = inputsFirst ? firstInput() : std::nullopt)
        return index;
    if (const auto index = firstWhere([](const Stop& stop) { return stop.isRow(); }))
        return index;
    if (const auto index = inputsFirst ? std::nullopt : firstInput())
        return index;
    if (const auto index = firstWhere([](const Stop& stop) {
            const auto* control = qobject_cast<const Control*>(stop.view.data());
            return !stop.isRow() && !isFocusableTextInput(*stop.view) &&
                   !(control && control->respondsToEscape()) && !isInNavigationBar(*stop.view);
        }))
        return index;
    return 0;
}

bool KeyboardFocus::move(bool forward) {
    const std::vector<Stop> found = stops();
    if (found.empty())
        return false;
    const auto now = current(found);
    size_t next = forward ? initial(found, true).value_or(0) : found.size() - 1;
    if (now)
        next = (*now + (forward ? 1 : found.size() - 1)) % found.size();
    return focus(found[next]);
}

bool KeyboardFocus::moveRow(int step) {
    if (!list_ || !inFront(*list_) || item_)
        return false;
    TableView& list = *list_;
    IndexPath next = row_;
    // The neighbouring row, over the ends of sections; the list's own ends hold the focus.
    next.item += step;
    while (next.section >= 0 && next.section < list.numberOfSections() &&
           (next.item < 0 || next.item >= list.numberOfRows(next.section))) {
        next.section += step;
        if (next.section >= 0 && next.section < list.numberOfSections())
            next.item = step > 0 ? 0 : list.numberOfRows(next.section) - 1;
    }
    if (next.section >= 0 && next.section < list.numberOfSections())
        focusRow(list, next);
    return true;
}

bool KeyboardFocus::chooseFocused() {
    const std::vector<Stop> found = stops();
    const auto now = current(found);
    if (!now || isFocusableTextInput(*found[*now].view))
        return false;
    const Stop& stop = found[*now];
    if (stop.isRow())
        stop.list->chooseRow(stop.row);
    else
        tap(*stop.view);
    return true;
}

void KeyboardFocus::tap(View& view) {
    if (auto* control = qobject_cast<Control*>(&view))
        control->performPrimaryAction();
    else if (TapGestureRecognizer* recognizer = keyboardTap(view, window_))
        recognizer->performTap();
}

bool KeyboardFocus::chooseFirst() {
    const std::vector<Stop> found = stops();
    const auto first = initial(found, false);
    if (!first)
        return false;
    const Stop stop = found[*first];
    focus(stop);
    // A screen's one control is its default: Return or Space takes it at once.
    if (stop.view && !stop.isRow() && !isFocusableTextInput(*stop.view) && found.size() == 1)
        tap(*stop.view);
    return true;
}

void KeyboardFocus::frontChanged() {
    if (!keyboardInUse_)
        return;
    const std::vector<Stop> found = stops();
    if (const auto now = current(found)) {
        focus(found[*now]);
        return;
    }
    if (const auto first = initial(found, false))
        focus(found[*first]);
    else
        forget();
}

void KeyboardFocus::pointerPressed() {
    keyboardInUse_ = false;
    forget();
}

View* KeyboardFocus::focusedView() const {
    return ring_ ? ring_->marked() : nullptr;
}

bool KeyboardFocus::focus(const Stop& stop) {
    keyboardInUse_ = true;
    if (!stop.view)
        return false;
    if (isFocusableTextInput(*stop.view)) {
        forget();
        return stop.view->becomeFirstResponder();
    }
    // The keys go to the window from now on, not to an input that had them.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &window_)
        focused->clearFocus();
    if (stop.isRow()) {
        focusRow(*stop.list, stop.row);
        return true;
    }
    list_ = nullptr;
    item_ = stop.view;
    if (!ring_)
        ring_ = new FocusRing();
    ring_->mark(stop.view);
    return true;
}

void KeyboardFocus::focusRow(TableView& list, const IndexPath& row) {
    item_ = nullptr;
    list_ = &list;
    row_ = row;
    list.scrollToRow(row, TableView::ScrollPosition::None, false);
    list.layoutIfNeeded();
    if (!ring_)
        ring_ = new FocusRing();
    ring_->mark(list.cellForRow(row));
}

void KeyboardFocus::forget() {
    item_ = nullptr;
    list_ = nullptr;
    if (ring_)
        ring_->mark(nullptr);
}

bool KeyboardFocus::inFront(const View& view) const {
    return view.isVisible() && view.isDescendantOf(KeyboardNavigation::frontView(window_));
}

} // namespace ui
