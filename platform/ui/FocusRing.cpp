#include "platform/ui/FocusRing.h"

#include "platform/ui/Color.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

constexpr double focusRingWidth = 3;
// A view narrower or lower than this gets its ring outside it, this far out.
constexpr double focusRingSmallestInside = 30;
constexpr double focusRingOutset = 5;

// A ring stays this far inside the window's edges.
constexpr double focusRingWindowMargin = 2;

/// Whether `view` clips what is inside it to rounded corners (an avatar's circle): a ring inside
/// it would be cut.
bool clipsRound(const View& view) {
    return view.clipsToBounds() && view.cornerRadius() > 0;
}

/// Whether `view` draws a box of its own: a border, or a background with rounded corners.
bool drawsBox(const View& view) {
    return view.borderWidth() > 0 ||
           (view.backgroundColor().alpha() > 0 && view.cornerRadius() > 0);
}

/// What the member sees as `view`: the view itself, or the box around a text field that draws
/// none of its own and fills about the box's height (a rounded search field, whose text field
/// leaves room for an icon or a button beside it inside the box).
const View& seenAs(const View& view) {
    const auto* field = qobject_cast<const TextField*>(&view);
    const View* box = view.superview();
    if (!field || drawsBox(view) || !box || !drawsBox(*box))
        return view;
    return view.bounds().height() * 2 >= box->bounds().height() ? *box : view;
}

/// Where the ring around `view` goes, in the view's coordinates, and the radius of its outer
/// corners.
struct RingPlace {
    QRectF area;
    double radius;
};

/// Inside what the member sees as the view when that is large enough, drawn whole and not
/// clipped round; a little outside its focus area otherwise, so that the ring does not cover
/// what it marks. Around a rounded view, the ring follows its corners.
RingPlace ringPlace(const View& view) {
    const View& seen = seenAs(view);
    const QRectF whole = &seen == &view ? view.bounds() : seen.convertRectTo(seen.bounds(), &view);
    const QRectF area = &seen == &view ? view.focusArea() : whole;
    const bool rounded = seen.cornerRadius() > 0 && area == whole;
    if (area == whole && area.width() >= focusRingSmallestInside &&
        area.height() >= focusRingSmallestInside && !clipsRound(seen))
        return {area, rounded ? seen.cornerRadius() : FocusRing::largestCornerRadius};
    return {area.adjusted(-focusRingOutset, -focusRingOutset, focusRingOutset, focusRingOutset),
            rounded ? seen.cornerRadius() + focusRingOutset : FocusRing::largestCornerRadius};
}

/// Whether `view` moves when a list scrolls: it is one, or inside one.
bool scrolls(const View& view) {
    for (const View* around = &view; around; around = around->superview())
        if (qobject_cast<const ScrollView*>(around))
            return true;
    return false;
}

/// The view that holds the ring of `view`: the view itself when the ring fits inside it, else
/// the nearest view around it in whose bounds the ring fits (Qt clips a view to its
/// superview's), short of leaving the list that scrolls it.
View* ringHost(View& view) {
    QRectF ring = ringPlace(view).area;
    View* host = &view;
    while (!host->bounds().contains(ring) && host->superview() &&
           !qobject_cast<ScrollView*>(host)) {
        ring = host->convertRectTo(ring, host->superview());
        host = host->superview();
    }
    return host;
}

} // namespace

FocusRing::FocusRing() {
    setUserInteractionEnabled(false);
    setHidden(true);
}

void FocusRing::mark(View* view) {
    // A wheel rings its own middle row, the row that its keys turn.
    auto* wheel = qobject_cast<PickerView*>(view);
    if (wheel_ && wheel_ != wheel)
        wheel_->setKeyRingShown(false);
    wheel_ = wheel;
    if (wheel) {
        wheel->setKeyRingShown(true);
        view = nullptr;
    }
    View* host = view ? ringHost(*view) : nullptr;
    if (view != marked_.data() || parentWidget() != host)
        release();
    if (!view) {
        setHidden(true);
        return;
    }
    if (!marked_) {
        marked_ = view;
        // The marked view, what it draws inside it (its focus area) and the views up to the
        // host: each may move, show or hide the ring.
        watch(view);
        for (View* part : view->subviews())
            watch(part);
        for (View* around = view; around != host; around = around->superview())
            watch(around->superview());
        // Outside the view, the ring does not go with it by itself.
        markedGone_ = connect(view, &QObject::destroyed, this, [this] { setHidden(true); });
        if (parentWidget() != host)
            host->addSubview(this);
    }
    fit();
    setHidden(false);
}

void FocusRing::watch(View* view) {
    if (view == this)
        return;
    view->installEventFilter(this);
    watched_.push_back(view);
}

void FocusRing::release() {
    for (const QPointer<View>& view : watched_)
        if (view)
            view->removeEventFilter(this);
    watched_.clear();
    disconnect(markedGone_);
    marked_ = nullptr;
}

QRectF FocusRing::areaAround(const View& view) {
    return ringPlace(view).area;
}

View* FocusRing::marked() const {
    if (wheel_ && wheel_->isVisible())
        return wheel_;
    return isHidden() ? nullptr : marked_.data();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool moved = type == QEvent::Resize || type == QEvent::Move || type == QEvent::ChildAdded;
    const bool shownOrHidden = type == QEvent::HideToParent || type == QEvent::ShowToParent;
    // A watched view sends events of its own while it is destroyed, when it is no View any more:
    // those are left before the marked view is read.
    if ((!moved && !shownOrHidden) || !dynamic_cast<View*>(watched) || !marked_)
        return false;
    if (type == QEvent::ChildAdded && watched == marked_.data())
        if (auto* part = qobject_cast<View*>(static_cast<QChildEvent*>(event)->child()))
            watch(part);
    // A subview added later would be drawn over the ring; a part of the view that moves, shows
    // or hides moves its focus area.
    fit();
    // Outside the view, the ring hides and shows with it and the views up to its host.
    if (shownOrHidden && parentWidget() != marked_.data())
        setHidden(!marked_->isVisibleTo(parentWidget()));
    return false;
}

void FocusRing::fit() {
    auto* host = qobject_cast<View*>(parentWidget());
    if (!marked_ || !host)
        return;
    const RingPlace place = ringPlace(*marked_);
    QRectF frame = host == marked_.data() ? place.area : marked_->convertRectTo(place.area, host);
    // A list that holds a ring outside its row keeps it within what it can scroll into sight:
    // a row as high as a sideways list (or as wide as a list down) gets its ring just inside.
    if (const auto* list = qobject_cast<const ScrollView*>(host)) {
        const QPointF first = list->minimumContentOffset();
        const QPointF travel = list->maximumContentOffset() - first;
        const QRectF reachable(first, list->bounds().size() + QSizeF(travel.x(), travel.y()));
        if (frame.intersects(reachable))
            frame = frame.intersected(reachable);
    }
    setFrame(keptInWindow(*host, frame));
    radius_ = place.radius;
    raise();
}

QRectF FocusRing::keptInWindow(const View& host, QRectF frame) {
    // Clear of the window's sides, and of its top and bottom unless it scrolls there.
    if (const Window* window = host.containingWindow()) {
        const QRectF shown = host.convertRectTo(frame, nullptr);
        QRectF kept = QRectF(QPointF(), window->size())
                          .adjusted(focusRingWindowMargin, focusRingWindowMargin,
                                    -focusRingWindowMargin, -focusRingWindowMargin);
        if (scrolls(host))
            kept.setCoords(kept.left(), shown.top(), kept.right(), shown.bottom());
        kept = kept.intersected(shown);
        if (!kept.isEmpty())
            frame.adjust(kept.left() - shown.left(), kept.top() - shown.top(),
                         kept.right() - shown.right(), kept.bottom() - shown.bottom());
    }
    return frame;
}

void FocusRing::draw(QPainter& painter, const QRectF& rect) {
    paint(painter, rect, radius_);
}

void FocusRing::paint(QPainter& painter, const QRectF& rect, double cornerRadius) {
    const QRectF ring = rect.adjusted(focusRingWidth / 2, focusRingWidth / 2, -focusRingWidth / 2,
                                      -focusRingWidth / 2);
    const double radius =
        std::min({cornerRadius - focusRingWidth / 2, ring.height() / 2, ring.width() / 2});
    painter.setPen(QPen(Color::rgb255(0, 122, 255).toQColor(), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}

} // namespace ui
