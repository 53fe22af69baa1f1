#include "platform/ui/KeyboardFocus.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/AreaInSight.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Control.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusedViewWatch.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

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

// A wheel that the arrow keys turn (a dialog's picker).
bool isWheel(View& view) {
    auto* wheel = qobject_cast<PickerView*>(&view);
    return wheel && wheel->isUserInteractionEnabled() && wheel->numberOfComponents() > 0;
}

TapGestureRecognizer* enabledTap(View& view) {
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto* tap = dynamic_cast<TapGestureRecognizer*>(recognizer.get());
            tap && tap->isEnabled())
            return tap;
    return nullptr;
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
    return enabledTap(view);
}

// What a tap on a collection's item goes to: the cell's own recogniser (or its content's), else
// one on a view between the cell and the collection that finds the item under the touch.
TapGestureRecognizer* itemTap(CollectionViewCell& cell, CollectionView& collection) {
    if (TapGestureRecognizer* own = enabledTap(*cell.contentView()))
        return own;
    for (QWidget* widget = &cell; widget; widget = widget->parentWidget()) {
        auto* view = qobject_cast<View*>(widget);
        if (TapGestureRecognizer* tap = view ? enabledTap(*view) : nullptr)
            return tap;
        if (widget == &collection)
            break;
    }
    return nullptr;
}

// What choosing a row performs: the tap the cell names (`TableViewCell::choosingTap`), else
// what a tap over most of it reaches: the tap recogniser of the largest view inside the cell
// (short of its controls and of lists inside it), when that view covers half the cell or more,
// as a card's own tap that opens its story does.
TapGestureRecognizer* rowTap(TableViewCell& cell) {
    if (TapGestureRecognizer* named = cell.choosingTap(); named && named->isEnabled())
        return named;
    TapGestureRecognizer* found = nullptr;
    double foundArea = 0;
    const std::function<void(View&)> search = [&](View& view) {
        if (!view.isVisible() || !view.isUserInteractionEnabled() ||
            qobject_cast<ScrollView*>(&view) || qobject_cast<Control*>(&view))
            return;
        const double area = view.bounds().width() * view.bounds().height();
        if (TapGestureRecognizer* tap = area > foundArea ? enabledTap(view) : nullptr) {
            found = tap;
            foundArea = area;
        }
        for (View* subview : view.subviews())
            search(*subview);
    };
    search(cell);
    const QSizeF size = cell.bounds().size();
    return foundArea >= size.width() * size.height() / 2 ? found : nullptr;
}

// A collection whose items run sideways, one line of them (a carousel).
bool runsSideways(const CollectionView& collection) {
    const auto* flow =
        dynamic_cast<const CollectionViewFlowLayout*>(collection.collectionViewLayout().get());
    return flow && flow->scrollDirection() == CollectionViewFlowLayout::ScrollDirection::Horizontal;
}

// A row of a form: it holds an input, or a field that is greyed (one the member cannot change,
// which is no stop either).
bool cellHoldsTextInput(View& view) {
    std::vector<View*> inputs;
    KeyboardNavigation::collectInSight(
        view,
        [](View& inside) {
            return isFocusableTextInput(inside) || qobject_cast<const TextField*>(&inside);
        },
        inputs);
    return !inputs.empty();
}

bool isInNavigationBar(const View& view) {
    for (const QWidget* widget = &view; widget; widget = widget->parentWidget())
        if (qobject_cast<const NavigationBar*>(widget))
            return true;
    return false;
}

/// The cell of type `Cell` that holds `view` (or is it) as a direct subview of a `List`, and
/// that list; none when there is none.
template <typename Cell, typename List> std::pair<Cell*, List*> enclosingCell(View* view) {
    for (QWidget* widget = view; widget; widget = widget->parentWidget())
        if (auto* cell = qobject_cast<Cell*>(widget))
            if (auto* list = qobject_cast<List*>(cell->parentWidget()))
                return {cell, list};
    return {nullptr, nullptr};
}

} // namespace

KeyboardFocus::KeyboardFocus(Window& window)
    : window_(window), watch_(std::make_unique<FocusedViewWatch>([this] { followedChanged(); })) {
    editingEnds_ =
        QObject::connect(qApp, &QApplication::focusChanged, &window,
                         [this](QWidget* before, QWidget* now) { keysLeft(before, now); });
}

KeyboardFocus::~KeyboardFocus() {
    QObject::disconnect(editingEnds_);
    if (ring_ && !ring_->parentWidget())
        delete ring_.data();
}

std::optional<KeyboardFocus::Stop> KeyboardFocus::choosable(View& view, View& subview) const {
    if (auto* list = qobject_cast<TableView*>(&view))
        if (auto* cell = qobject_cast<TableViewCell*>(&subview);
            cell && (list->allowsSelection() || rowTap(*cell)))
            if (const auto row = list->indexPathForCell(cell); row && !cellHoldsTextInput(*cell))
                return Stop{cell, list, nullptr, *row};
    if (auto* collection = qobject_cast<CollectionView*>(&view))
        if (auto* cell = qobject_cast<CollectionViewCell*>(&subview))
            if (const auto item = collection->indexPathForCell(cell);
                item && itemTap(*cell, *collection))
                return Stop{cell, nullptr, collection, *item};
    return std::nullopt;
}

void KeyboardFocus::collect(View& view, const TapGestureRecognizer* wholeTap,
                            std::vector<Placed>& out) const {
    if (!view.isVisible() || &view == ring_.data())
        return;
    const auto placeOf = [this](const View& placed) {
        return QRect(placed.mapTo(&window_, QPoint(0, 0)), placed.size().toSize());
    };
    if (isFocusableTextInput(view) || isChoosableControl(view) || isWheel(view) ||
        view.keepsKeyboard()) {
        out.push_back({placeOf(view), {Stop{&view, nullptr, nullptr, {}}}});
        return;
    }
    // The controls on a view with a tap are stops of their own, after it. Inside an item, the
    // view whose tap chooses the item is the item's.
    if (const TapGestureRecognizer* tap = keyboardTap(view, window_); tap && tap != wholeTap)
        out.push_back({placeOf(view), {Stop{&view, nullptr, nullptr, {}}}});
    std::vector<Placed> inList;
    auto* list = qobject_cast<ScrollView*>(&view);
    std::vector<Placed>& into = list ? inList : out;
    for (View* subview : view.subviews()) {
        const std::optional<Stop> whole = choosable(view, *subview);
        if (!whole || !subview->isVisible()) {
            collect(*subview, wholeTap, into);
            continue;
        }
        // A row or an item, then what is inside it; the view whose tap chooses it is its own.
        const TapGestureRecognizer* chooser =
            whole->isItem()
                ? itemTap(*static_cast<CollectionViewCell*>(subview), *whole->collection)
                : rowTap(*static_cast<TableViewCell*>(subview));
        std::vector<Placed> inside;
        for (View* part : subview->subviews())
            collect(*part, chooser, inside);
        Placed placed{placeOf(*subview), {*whole}};
        for (const Stop& stop : inReadingOrder(inside))
            placed.stops.push_back(stop);
        into.push_back(std::move(placed));
    }
    if (!list || inList.empty())
        return;
    // A list's stops keep together, placed where the first of them shows in the list: the
    // rows scrolled above it or out of its side come neither before the bar over it nor among
    // what stands beside it, and a list that runs under a bar comes after the bar.
    std::vector<Stop> listed = inReadingOrder(inList);
    const QRect shown = placeOf(*list);
    const QPoint first = inList.front().area.topLeft();
    const QPoint place(
        std::min(std::max(first.x(), shown.left()), std::max(shown.left(), shown.right())),
        std::min(std::max(first.y(), shown.top()), std::max(shown.top(), shown.bottom())));
    out.push_back({QRect(place, QSize(shown.width(), 0)), std::move(listed)});
}

std::vector<KeyboardFocus::Stop> KeyboardFocus::inReadingOrder(std::vector<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::make_pair(a.area.top(), a.area.left()) <
               std::make_pair(b.area.top(), b.area.left());
    });
    // What starts above the middle of a line's first stop shares its line, left to right: the
    // buttons of a card's tool bar whose tops differ by a point or two.
    for (size_t start = 0; start < placed.size();) {
        const int middle = placed[start].area.top() + placed[start].area.height() / 2;
        size_t end = start + 1;
        while (end < placed.size() && placed[end].area.top() < middle)
            ++end;
        std::stable_sort(
            placed.begin() + std::ptrdiff_t(start), placed.begin() + std::ptrdiff_t(end),
            [](const Placed& a, const Placed& b) { return a.area.left() < b.area.left(); });
        start = end;
    }
    std::vector<Stop> stops;
    for (const Placed& each : placed)
        stops.insert(stops.end(), each.stops.begin(), each.stops.end());
    return stops;
}

std::vector<KeyboardFocus::Stop> KeyboardFocus::stops() const {
    std::vector<Placed> found;
    collect(*KeyboardNavigation::frontView(window_), nullptr, found);
    std::vector<Stop> ordered = inReadingOrder(found);
    // A view whose tap does what a stop before it does (a card's title under the picture that
    // opens the card) is no stop of its own.
    std::vector<const TapGestureRecognizer*> taps;
    std::vector<Stop> kept;
    for (const Stop& stop : ordered) {
        const TapGestureRecognizer* tap =
            stop.isRow() ? rowTap(*static_cast<TableViewCell*>(stop.view.data()))
            : stop.isItem()
                ? itemTap(*static_cast<CollectionViewCell*>(stop.view.data()), *stop.collection)
            : qobject_cast<Control*>(stop.view.data()) ? nullptr
                                                       : enabledTap(*stop.view);
        const bool repeated =
            tap && !stop.isRow() && !stop.isItem() &&
            std::any_of(taps.begin(), taps.end(), [tap](const TapGestureRecognizer* earlier) {
                return earlier->sharesTargetAction(*tap);
            });
        if (tap)
            taps.push_back(tap);
        if (!repeated)
            kept.push_back(stop);
    }
    return kept;
}

std::optional<size_t> KeyboardFocus::current(const std::vector<Stop>& stops) const {
    for (size_t index = 0; index < stops.size(); ++index) {
        const Stop& stop = stops[index];
        const bool focused =
            holds(stop) || (!stop.isRow() && !stop.isItem() && isFocusableTextInput(*stop.view) &&
                            KeyboardNavigation::holdsKeyboardFocus(*stop.view));
        if (focused)
            return index;
    }
    return std::nullopt;
}

std::optional<size_t> KeyboardFocus::firstInFocusedRow(const std::vector<Stop>& stops) const {
    TableViewCell* cell = list_ ? list_->cellForRow(path_) : nullptr;
    if (!cell || !inFront(*cell))
        return std::nullopt;
    const auto first = std::find_if(stops.begin(), stops.end(), [cell](const Stop& stop) {
        return stop.view && stop.view->isDescendantOf(cell);
    });
    return first == stops.end() ? std::nullopt
                                : std::optional<size_t>(size_t(first - stops.begin()));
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
    const auto firstInput =
        firstWhere([](const Stop& stop) { return isFocusableTextInput(*stop.view); });
    // A list's rows, and the items of a collection down the screen; the items of a sideways
    // row (the profile's followed channels) are a part of the screen, in reading order.
    const auto listed = [](const Stop& stop) {
        return stop.isRow() || (stop.isItem() && !runsSideways(*stop.collection));
    };
    const auto firstRow = firstWhere(listed);
    // Tab from nowhere goes to the first input of a form; a screen that appears does not open
    // its input by itself, and in a list the rows come first.
    if (inputsFirst && firstInput && (!firstRow || *firstInput < *firstRow))
        return firstInput;
    if (firstRow)
        return firstRow;
    if (firstInput)
        return firstInput;
    if (const auto index = firstWhere([&](const Stop& stop) {
            const auto* control = qobject_cast<const Control*>(stop.view.data());
            return !listed(stop) && !isFocusableTextInput(*stop.view) &&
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
    else if (const auto inRow = firstInFocusedRow(found))
        next = forward ? *inRow : (*inRow + found.size() - 1) % found.size();
    // Content that keeps the keys starts at its first stop, or at its last going back.
    if (View* keeper = found[next].view; keeper && keeper->keepsKeyboard())
        return giveKeysTo(*keeper, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return focus(found[next]);
}

bool KeyboardFocus::moveRow(int step) {
    TableView* list = list_;
    IndexPath next = path_;
    // From a control in a row, or from an item of a collection in one: that row.
    if (View* inRow = item_ ? item_.data() : collection_.data(); !list && inRow) {
        const auto [cell, holder] = enclosingCell<TableViewCell, TableView>(inRow);
        const auto row = cell ? holder->indexPathForCell(cell) : std::nullopt;
        if (!row)
            return item_ && moveAlongColumn(step);
        list = holder;
        next = *row;
    }
    if (!list || !inFront(*list))
        return false;
    // The list follows the focus as the keys that scroll move it: towards its top it shows
    // what a flick there shows, towards its end it asks for more as the member nears it.
    const QPointF before = list->contentOffset();
    if (const auto row = neighbourRow(*list, next, step)) {
        focusRow(*list, *row);
        list->keyMovedContent(before, 0);
        return true;
    }
    // At the list's ends the focus stays and the list goes on to its end; past the last row,
    // the focus goes on to the next once the list has it (older stories come as a feed ends).
    const double end =
        step < 0 ? list->minimumContentOffset().y() : list->maximumContentOffset().y();
    list->setContentOffset(QPointF(before.x(), end));
    list->keyMovedContent(before, step);
    if (step > 0)
        awaited_ = {list, next};
    return true;
}

bool KeyboardFocus::moveAlongColumn(int step) {
    // An alert's or an action sheet's actions stand in a column, one row each.
    if (!dynamic_cast<AlertController*>(KeyboardNavigation::frontController(window_)) ||
        !qobject_cast<Button*>(item_.data()) || !inFront(*item_))
        return false;
    const std::vector<Stop> found = stops();
    std::vector<View*> column;
    for (const Stop& stop : found)
        if (qobject_cast<Button*>(stop.view.data()))
            column.push_back(stop.view);
    const auto here = std::find(column.begin(), column.end(), item_.data());
    if (here == column.end())
        return false;
    // The column's ends hold the focus.
    const auto next = here - column.begin() + step;
    if (next < 0 || next >= std::ptrdiff_t(column.size()))
        return true;
    return focusOn(*column[size_t(next)]);
}

std::optional<IndexPath> KeyboardFocus::neighbourRow(const TableView& list, IndexPath row,
                                                     int step) {
    // Over the ends of sections.
    row.item += step;
    while (row.section >= 0 && row.section < list.numberOfSections() &&
           (row.item < 0 || row.item >= list.numberOfRows(row.section))) {
        row.section += step;
        if (row.section >= 0 && row.section < list.numberOfSections())
            row.item = step > 0 ? 0 : list.numberOfRows(row.section) - 1;
    }
    return row.section >= 0 && row.section < list.numberOfSections() ? std::optional(row)
                                                                     : std::nullopt;
}

void KeyboardFocus::listPaged(ScrollView& scrolled, bool towardsEnd) {
    auto* list = qobject_cast<TableView*>(&scrolled);
    const auto inList = [list](const View* view) { return view && view->isDescendantOf(list); };
    if (!list || !(list_ == list || inList(item_) || inList(collection_)))
        return;
    list->layoutIfNeeded();
    // The first (or last) row whole in sight, else the one most in sight.
    const QRectF sight = areaInSight(*list).adjusted(-1, -1, 1, 1);
    std::optional<IndexPath> whole;
    std::optional<IndexPath> most;
    double mostShown = 0;
    for (TableViewCell* cell : list->visibleCells()) {
        const std::optional<Stop> stop = choosable(*list, *cell);
        if (!stop || !cell->isVisible())
            continue;
        const QRectF area = cell->frame();
        if (sight.contains(area) &&
            (!whole || (towardsEnd ? stop->path > *whole : stop->path < *whole)))
            whole = stop->path;
        const QRectF shown = area.intersected(sight);
        if (shown.height() > mostShown) {
            most = stop->path;
            mostShown = shown.height();
        }
    }
    const std::optional<IndexPath> row = whole ? whole : most;
    if (!row)
        return;
    const QPointF before = list->contentOffset();
    focusRow(*list, *row);
    list->keyMovedContent(before, 0);
}

bool KeyboardFocus::moveItem(int dx, int dy) {
    CollectionView* collection = collection_;
    IndexPath from = path_;
    // From a control in an item: that item.
    if (!collection && item_ && !list_) {
        const auto [cell, holder] = enclosingCell<CollectionViewCell, CollectionView>(item_);
        const auto item = cell ? holder->indexPathForCell(cell) : std::nullopt;
        if (!item || !itemTap(*cell, *holder))
            return false;
        collection = holder;
        from = *item;
    }
    if (!collection || !inFront(*collection))
        return false;
    const auto frameOf = [collection](const IndexPath& item) {
        const auto attributes = collection->layoutAttributesForItem(item);
        return attributes ? std::optional<QRectF>(attributes->frame) : std::nullopt;
    };
    const std::optional<QRectF> here = frameOf(from);
    if (!here)
        return false;
    // The nearest item that way, those in the same line or column first.
    std::optional<IndexPath> nearest;
    double nearestDistance = 0;
    for (int section = 0; section < collection->numberOfSections(); ++section)
        for (int index = 0; index < collection->numberOfItems(section); ++index) {
            const IndexPath item = IndexPath::forRow(index, section);
            const std::optional<QRectF> there = item == from ? std::nullopt : frameOf(item);
            if (!there)
                continue;
            const QPointF apart = there->center() - here->center();
            const double along = dx ? apart.x() * dx : apart.y() * dy;
            const double across = std::abs(dx ? apart.y() : apart.x());
            const double distance = along + 4 * across;
            if (along > 0.5 && (!nearest || distance < nearestDistance)) {
                nearest = item;
                nearestDistance = distance;
            }
        }
    if (nearest) {
        focusItem(*collection, *nearest);
        return true;
    }
    const QPointF room = collection->maximumContentOffset() - collection->minimumContentOffset();
    return dx ? room.x() > 0 : room.y() > 0;
}

bool KeyboardFocus::chooseFocused() {
    const std::vector<Stop> found = stops();
    const auto now = current(found);
    if (!now)
        return false;
    const Stop& stop = found[*now];
    // A stop that a click would not reach (in a stack while a push runs) is not chosen: the
    // key is spent.
    if (!KeyboardNavigation::takesTouches(*stop.view))
        return true;
    // A wheel's rows are taken by the screen's own Return (a dialog's OK).
    if (isWheel(*stop.view))
        return false;
    // An input that holds the keys types them; one that is only ringed begins editing, as a
    // click on it does (one that declines it opens what a tap on it opens).
    if (isFocusableTextInput(*stop.view)) {
        if (KeyboardNavigation::holdsKeyboardFocus(*stop.view))
            return false;
        if (beginEditing(*stop.view))
            return true;
    }
    if (stop.isRow()) {
        // A row covered by a view with a tap (a card) is chosen by that tap, as a click is.
        if (TapGestureRecognizer* recognizer =
                rowTap(*static_cast<TableViewCell*>(stop.view.data())))
            recognizer->performTap();
        else
            stop.list->chooseRow(stop.path);
    } else if (stop.isItem()) {
        auto* cell = static_cast<CollectionViewCell*>(stop.view.data());
        if (TapGestureRecognizer* recognizer = itemTap(*cell, *stop.collection))
            recognizer->performTap(cell->convertTo(cell->bounds().center(), nullptr));
    } else {
        tap(*stop.view);
    }
    return true;
}

void KeyboardFocus::tap(View& view) {
    auto* control = qobject_cast<Control*>(&view);
    if (control && !isFocusableTextInput(view))
        control->performPrimaryAction();
    else if (TapGestureRecognizer* recognizer = enabledTap(view))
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
    if (stop.view && !stop.isRow() && !stop.isItem() && !isFocusableTextInput(*stop.view) &&
        found.size() == 1)
        tap(*stop.view);
    return true;
}

void KeyboardFocus::frontChanged() {
    if (!keyboardInUse_)
        return;
    // A list reloaded while another screen covered this one shows its rows in cells only once
    // it is laid out again: its stops are taken after that.
    KeyboardNavigation::frontView(window_)->layoutIfNeeded();
    // A screen that appears rings its first stop; an input there waits for the member's key
    // or click to begin editing.
    const std::vector<Stop> found = stops();
    const auto now = current(found);
    const bool held = now && holds(found[*now]);
    const bool sameScreen =
        followed_.screen == ViewController::topMostVisible(window_.rootViewController());
    if (now && held) {
        focus(found[*now], false);
        return;
    }
    // Another screen came, or one came back: the focus on the one before is kept for when it
    // is back, and one that is back has its focus where it was, on the control that opened the
    // other, rather than on an input it focused itself as it appeared. A stage of a screen that
    // came in the place of the one the focus was on (the sign-in's) is built anew each time it
    // comes: the like of the control that opened the stage that went has the focus there.
    rememberFocus();
    if (const auto earlier = takeRemembered(found, false))
        focus(found[*earlier], false);
    else if (const auto opener = sameScreen ? takeRemembered(found, true) : std::nullopt)
        focus(found[*opener], false);
    else if (now)
        focus(found[*now], false);
    else if (const auto first = initial(found, false))
        focus(found[*first], false);
    else
        forget();
}

void KeyboardFocus::pointerPressed() {
    keyboardInUse_ = false;
    forget();
    earlier_.clear();
}

void KeyboardFocus::keysLeft(QWidget* before, QWidget* now) {
    if (placing_ || !keyboardInUse_ || !before || before->window() != &window_ ||
        (now && now->window() == &window_) || QApplication::activeWindow() != &window_)
        return;
    // An input that ends editing while the keyboard is in use (Return, Escape) keeps the focus,
    // ringed, so that Tab goes on from it; one that the member scrolled out of sight (which
    // ended its editing) stays where they scrolled.
    for (QWidget* widget = before; widget && widget != &window_; widget = widget->parentWidget())
        if (auto* input = qobject_cast<View*>(widget); input && isFocusableTextInput(*input)) {
            const Followed place = placeOf(*input);
            if (input->isVisible() && inFront(*input))
                focus(Stop{input, nullptr, nullptr, {}}, false, !place.list || place.inSight);
            return;
        }
}

bool KeyboardFocus::typeIntoRinged(const QKeyEvent& event) {
    const QPointer<View> input = item_;
    if (!input || !isFocusableTextInput(*input) || !inFront(*input) ||
        KeyboardNavigation::holdsKeyboardFocus(*input) || !beginEditing(*input))
        return false;
    // The key that began editing is the first one typed.
    if (QWidget* editor = QApplication::focusWidget(); editor && input->isAncestorOf(editor)) {
        QKeyEvent typed(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                        event.nativeVirtualKey(), event.nativeModifiers(), event.text(),
                        event.isAutoRepeat(), event.count());
        QCoreApplication::sendEvent(editor, &typed);
    }
    return true;
}

bool KeyboardFocus::focusOn(View& view) {
    const std::vector<Stop> found = stops();
    const auto stop = std::find_if(found.begin(), found.end(),
                                   [&](const Stop& each) { return each.view == &view; });
    return stop != found.end() && focus(*stop, false);
}

void KeyboardFocus::keysTakenBy(View& keeper) {
    // A screen that came over the focused stop gave its content the keys as it appeared (a
    // video's player): the focus of the screen it covers is kept for when that one is back.
    if (View* stop = focusedStopView(); stop && !inFront(*stop) && inFront(keeper))
        rememberFocus();
    forget();
    item_ = &keeper;
}

bool KeyboardFocus::giveKeysTo(View& keeper, Qt::FocusReason reason) {
    keyboardInUse_ = true;
    keysTakenBy(keeper);
    keeper.setFocus(reason);
    return true;
}

View* KeyboardFocus::focusedView() const {
    return ring_ ? ring_->marked() : nullptr;
}

bool KeyboardFocus::focus(const Stop& stop, bool beginsEditing, bool intoSight) {
    keyboardInUse_ = true;
    if (!stop.view)
        return false;
    if (stop.view->keepsKeyboard())
        return giveKeysTo(*stop.view, Qt::OtherFocusReason);
    // An input that declines the keyboard is focused as a view with a tap, so that Tab goes on
    // from it and Return or Space opens what a tap on it opens; so is an input that is only
    // ringed, until the member begins editing it. One that declined is not asked again while
    // it keeps the focus.
    bool declined = false;
    if (isFocusableTextInput(*stop.view)) {
        if (KeyboardNavigation::holdsKeyboardFocus(*stop.view)) {
            forget();
            scrollIntoSight(*stop.view);
            follow(stop.view);
            return true;
        }
        declined = stop.view == item_.data() && item_ && itemDeclined_;
        if (beginsEditing && !declined) {
            if (beginEditing(*stop.view))
                return true;
            declined = true;
        }
    }
    // The keys go to the window from now on, not to an input that had them.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == &window_) {
        const bool wasPlacing = std::exchange(placing_, true);
        focused->clearFocus();
        placing_ = wasPlacing;
    }
    if (stop.isRow()) {
        focusRow(*stop.list, stop.path);
        return true;
    }
    if (stop.isItem()) {
        focusItem(*stop.collection, stop.path);
        return true;
    }
    awaited_ = {};
    list_ = nullptr;
    collection_ = nullptr;
    item_ = stop.view;
    itemDeclined_ = declined;
    if (intoSight)
        scrollIntoSight(*stop.view);
    if (!ring_)
        ring_ = new FocusRing();
    ring_->mark(stop.view);
    follow(stop.view);
    return true;
}

bool KeyboardFocus::beginEditing(View& input) {
    if (!input.becomeFirstResponder())
        return false;
    // The caret shows where the keys go now.
    forget();
    scrollIntoSight(input);
    follow(&input);
    return true;
}

void KeyboardFocus::focusRow(TableView& list, const IndexPath& row) {
    awaited_ = {};
    item_ = nullptr;
    collection_ = nullptr;
    list_ = &list;
    path_ = row;
    list.scrollToRow(row, TableView::ScrollPosition::None, false);
    list.layoutIfNeeded();
    TableViewCell* cell = list.cellForRow(row);
    if (cell)
        scrollIntoSight(*cell);
    if (!ring_)
        ring_ = new FocusRing();
    ring_->mark(cell);
    follow(cell);
}

void KeyboardFocus::focusItem(CollectionView& collection, const IndexPath& item) {
    awaited_ = {};
    item_ = nullptr;
    list_ = nullptr;
    collection_ = &collection;
    path_ = item;
    collection.scrollToItem(item, CollectionView::None, false);
    collection.layoutIfNeeded();
    if (CollectionViewCell* cell = collection.cellForItem(item))
        scrollIntoSight(*cell);
    if (!ring_)
        ring_ = new FocusRing();
    ring_->mark(collection.cellForItem(item));
    follow(collection.cellForItem(item));
}

void KeyboardFocus::scrollIntoSight(View& view) {
    // Each list around the view, the nearest first, shows it clear of the bars over the list,
    // with its ring, which may stand a little outside it.
    const QRectF ringed = FocusRing::areaAround(view);
    for (QWidget* widget = view.parentWidget(); widget; widget = widget->parentWidget())
        if (auto* list = qobject_cast<ScrollView*>(widget); list && list->isScrollEnabled()) {
            ui::scrollIntoSight(*list, view.convertRectTo(ringed, list));
            list->layoutIfNeeded();
        }
}

void KeyboardFocus::rememberFocus() {
    // A control that went with its stage before the stage that came was noticed (the stages
    // change places as one animation ends) is known by what it was and where.
    const bool wentWithItsStage =
        !item_ && !list_ && !collection_ && !watch_->view() && !followed_.identity.isEmpty();
    if (!item_ && !list_ && !collection_ && !wentWithItsStage)
        return;
    // A few screens deep is enough; the oldest go first.
    constexpr size_t remembered = 8;
    if (earlier_.size() == remembered)
        earlier_.erase(earlier_.begin());
    if (wentWithItsStage) {
        earlier_.push_back(Remembered{Stop{}, followed_.identity, followed_.inWindow});
        followed_.identity.clear();
        return;
    }
    earlier_.push_back(
        Remembered{Stop{item_, list_, collection_, path_}, item_ ? identityOf(*item_) : QString(),
                   item_ ? item_->convertRectTo(item_->bounds(), nullptr) : QRectF()});
}

QString KeyboardFocus::identityOf(const View& view) {
    const auto* button = qobject_cast<const Button*>(&view);
    const QString label = button ? button->currentTitle() : view.accessibilityLabel();
    return label.isEmpty() ? QString()
                           : QString::fromLatin1(view.metaObject()->className()) + u'\n' + label;
}

std::optional<size_t> KeyboardFocus::takeRemembered(const std::vector<Stop>& stops,
                                                    bool inScreenBuiltAnew) {
    const auto same = [](const Stop& a, const Stop& b) {
        return a.isRow()    ? a.list == b.list && a.path == b.path
               : a.isItem() ? a.collection == b.collection && a.path == b.path
                            : a.view && a.view == b.view && !b.isRow() && !b.isItem();
    };
    // A control of a screen built anew in the place of the one that went (a stage of the
    // sign-in shown again): the same kind of control, with the same title, in the same place.
    const auto rebuilt = [this](const Remembered& a, const Stop& b) {
        return !a.identity.isEmpty() && (!a.stop.view || !inFront(*a.stop.view)) && !b.isRow() &&
               !b.isItem() && identityOf(*b.view) == a.identity &&
               b.view->convertRectTo(b.view->bounds(), nullptr)
                   .intersects(a.inWindow.adjusted(-1, -1, 1, 1));
    };
    for (size_t back = earlier_.size(); back-- > 0;)
        for (size_t index = 0; index < stops.size(); ++index)
            if (inScreenBuiltAnew ? rebuilt(earlier_[back], stops[index])
                                  : same(earlier_[back].stop, stops[index])) {
                // What was remembered after it belongs to screens that have gone.
                earlier_.erase(earlier_.begin() + std::ptrdiff_t(back), earlier_.end());
                return index;
            }
    return std::nullopt;
}

bool KeyboardFocus::holds(const Stop& stop) const {
    return stop.isRow()    ? stop.list == list_ && stop.path == path_
           : stop.isItem() ? stop.collection == collection_ && stop.path == path_
                           : item_ && stop.view == item_.data();
}

void KeyboardFocus::forget() {
    awaited_ = {};
    item_ = nullptr;
    list_ = nullptr;
    collection_ = nullptr;
    if (ring_)
        ring_->mark(nullptr);
    follow(nullptr);
}

View* KeyboardFocus::focusedStopView() const {
    if (list_)
        return list_->cellForRow(path_);
    if (collection_)
        return collection_->cellForItem(path_);
    return item_;
}

void KeyboardFocus::follow(View* view) {
    // The screen the focus was placed on: once another is on top, that one's focus is the
    // front's to place (`frontChanged`). A stop ringed again while the next screen comes (its
    // screen still shows) stays its own screen's.
    const bool again = view && view == watch_->view() && followed_.screen;
    const QPointer<ViewController> screen =
        again ? followed_.screen
              : QPointer<ViewController>(
                    ViewController::topMostVisible(window_.rootViewController()));
    watch_->watch(view);
    followed_ = view ? placeOf(*view) : Followed{};
    followed_.screen = screen;
}

void KeyboardFocus::followAgain(View& view) {
    const QPointer<ViewController> screen = followed_.screen;
    watch_->watch(&view);
    followed_ = placeOf(view);
    followed_.screen = screen;
}

KeyboardFocus::Followed KeyboardFocus::placeOf(View& view) const {
    Followed place;
    place.inWindow = view.convertRectTo(view.bounds(), nullptr);
    if (&view == item_.data())
        place.identity = identityOf(view);
    for (QWidget* widget = view.parentWidget(); widget; widget = widget->parentWidget())
        if (auto* list = qobject_cast<ScrollView*>(widget); list && list->isScrollEnabled()) {
            place.list = list;
            place.inList = view.convertRectTo(view.bounds(), list);
            place.listOffset = list->contentOffset();
            // With its ring, which may stand a little outside it; a point of slack: the edges
            // of what scrolling brought just into sight.
            place.inSight = areaInSight(*list)
                                .adjusted(-1, -1, 1, 1)
                                .contains(view.convertRectTo(FocusRing::areaAround(view), list));
            break;
        }
    if (const auto [cell, list] = enclosingCell<TableViewCell, TableView>(&view); cell)
        if (const auto row = list->indexPathForCell(cell)) {
            place.rowList = list;
            place.row = *row;
        }
    return place;
}

void KeyboardFocus::followedChanged() {
    View* view = watch_->view();
    const Followed before = followed_;
    // Another screen on top has its own focus; the keys alone keep a stop in sight.
    if (!keyboardInUse_ || !before.screen ||
        before.screen != ViewController::topMostVisible(window_.rootViewController()))
        return;
    // A reload of the focused row's list retires the cell that showed the row and hands the row
    // to a cell of the list's choosing (the one retired, or another) as the list is laid out:
    // the focus and its ring stay on the row, in that cell.
    // Down past the list's last row: the row after it has come.
    if (TableView* list = awaited_.list; list && inFront(*list))
        if (const auto row = neighbourRow(*list, awaited_.after, 1)) {
            focusRow(*list, *row);
            return;
        }
    if (list_ || collection_) {
        if (!view || !view->isVisible()) {
            if (list_)
                list_->layoutIfNeeded();
            else
                collection_->layoutIfNeeded();
        }
        if (View* cell = focusedStopView(); cell && cell != view && inFront(*cell)) {
            if (ring_)
                ring_->mark(cell);
            followAgain(*cell);
            return;
        }
    }
    const bool shown = view && view->isVisible() && inFront(*view);
    if (!shown) {
        watch_->watch(nullptr);
        // A view scrolled out of its list has not gone from its place; one whose row's place
        // still shows has, whether or not the list moved as the row went (a shorter feed that
        // comes back to its end).
        if (!before.list || before.list->contentOffset() == before.listOffset ||
            rowPlaceShown(before))
            takePlaceOf(before);
        return;
    }
    // A row's or an item's cell that shows another one now is followed afresh.
    if ((list_ || collection_) && view != focusedStopView()) {
        if (View* cell = focusedStopView())
            followAgain(*cell);
        return;
    }
    // It moved in its list while in sight (a message above it pushed it down), or something
    // came over it where it stands (a toast): the list brings it into sight again.
    const Followed now = placeOf(*view);
    const bool moved = now.inList != before.inList;
    const bool covered = !now.inSight && now.listOffset == before.listOffset;
    if (before.inSight && now.list && now.list == before.list && (moved || covered))
        scrollIntoSight(*view);
    followAgain(*view);
}

std::optional<IndexPath> KeyboardFocus::rowInPlaceOf(const Followed& gone) const {
    TableView* list = gone.rowList;
    if (!list || !inFront(*list) || gone.row.section < 0 ||
        gone.row.section >= list->numberOfSections())
        return std::nullopt;
    const int rows = list->numberOfRows(gone.row.section);
    if (rows <= 0)
        return std::nullopt;
    return IndexPath::forRow(std::min(gone.row.item, rows - 1), gone.row.section);
}

bool KeyboardFocus::rowPlaceShown(const Followed& gone) const {
    const std::optional<IndexPath> row = rowInPlaceOf(gone);
    if (!row)
        return false;
    gone.rowList->layoutIfNeeded();
    const std::vector<IndexPath> shown = gone.rowList->indexPathsForVisibleRows();
    return std::find(shown.begin(), shown.end(), *row) != shown.end();
}

void KeyboardFocus::takePlaceOf(const Followed& gone) {
    const std::vector<Stop> found = stops();
    if (found.empty() || current(found))
        return;
    // A stage that went for the one it came from, built anew (the sign-in's): the control that
    // opened the stage that went.
    if (const auto opener = takeRemembered(found, true)) {
        focus(found[*opener], false);
        return;
    }
    // A row that went from its list (a card saved and gone): the first stop of the row that
    // takes its place, or of the list's last row.
    if (const std::optional<IndexPath> row = rowInPlaceOf(gone)) {
        gone.rowList->layoutIfNeeded();
        if (TableViewCell* cell = gone.rowList->cellForRow(*row))
            for (const Stop& stop : found)
                if (stop.view == cell || stop.view->isDescendantOf(cell)) {
                    focus(stop, false);
                    return;
                }
    }
    // The stop at the gone one's middle, the first in reading order (a row before its
    // controls), else the nearest.
    const QPointF middle = gone.inWindow.center();
    std::optional<size_t> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (size_t index = 0; index < found.size(); ++index) {
        const View& view = *found[index].view;
        const QRectF area = view.convertRectTo(view.bounds(), nullptr);
        const double dx = std::max({area.left() - middle.x(), 0.0, middle.x() - area.right()});
        const double dy = std::max({area.top() - middle.y(), 0.0, middle.y() - area.bottom()});
        const double distance = std::hypot(dx, dy);
        if (distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    if (nearest)
        focus(found[*nearest], false);
}

bool KeyboardFocus::inFront(const View& view) const {
    return view.isVisible() && view.isDescendantOf(KeyboardNavigation::frontView(window_));
}

} // namespace ui
