/*
 * Turns touches into control events and runs the actions registered for them. `touchesBegan`
 * starts tracking on an enabled control; the other touch handlers do nothing without it.
 * Highlighting follows the touch, and the setters call `stateDidChange` only when a value really
 * changes. Since an action may delete the control, code that goes on after sending an event checks
 * a QPointer first.
 */
#include "platform/ui/Control.h"

namespace ui {

namespace {
// How far outside its bounds a touch may go and still count as inside, as on the platform.
constexpr double trackingSlop = 70;
} // namespace

Control::Control(const QRectF& frame) : View(frame) {}

Control::ActionId Control::addAction(ControlEvent event, Action action) {
    // Ids count upwards, so an old id does not remove an action added later.
    actions_.push_back(Registration{++lastId_, event, std::move(action)});
    return lastId_;
}

void Control::removeAction(ActionId id) {
    std::erase_if(actions_, [id](const Registration& entry) { return entry.id == id; });
}

void Control::removeActions(ControlEvent event) {
    std::erase_if(actions_, [event](const Registration& entry) { return entry.event == event; });
}

void Control::sendActions(ControlEvent event) {
    // An action may release the control: keep a copy and a guard.
    QPointer<Control> guard(this);
    // The copy also lets actions change the registrations: one added meanwhile waits for the next
    // event, one removed meanwhile still runs this time.
    const std::vector<Registration> actions = actions_;
    for (const Registration& entry : actions) {
        if (!guard)
            return;
        if (entry.event == event && entry.action)
            entry.action();
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    stateDidChange();
}

// The order sets the priority: a selected control that is being pressed reports Highlighted, and a
// disabled one reports Disabled whatever else is set.
ControlState Control::state() const {
    if (!enabled_)
        return ControlState::Disabled;
    if (highlighted_)
        return ControlState::Highlighted;
    if (selected_)
        return ControlState::Selected;
    return ControlState::Normal;
}

View* Control::hitTest(const QPointF& point) {
    View* hit = View::hitTest(point);
    // Controls keep touches on their own decoration (labels, images) for themselves.
    if (hit && hit != this && !qobject_cast<Control*>(hit) && !hit->wantsNativeMouseEvents())
        return this;
    return hit;
}

bool Control::touchIsInside(const QPointF& windowPoint) const {
    const QPointF point = convertFrom(windowPoint, nullptr);
    // For a control 100 wide, x from -70 to 170 counts as inside.
    return bounds()
        .adjusted(-trackingSlop, -trackingSlop, trackingSlop, trackingSlop)
        .contains(point);
}

void Control::touchesBegan(const Touch&) {
    if (!enabled_)
        return;
    tracking_ = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    // Leaving the area only drops the highlight; tracking goes on, so sliding back in highlights
    // again.
    if (tracking_)
        setHighlighted(touchIsInside(touch.locationInWindow));
}

void Control::touchesEnded(const Touch& touch) {
    if (!tracking_)
        return;
    // Tracking and highlight are cleared before the events go out, so actions see the control
    // already released.
    tracking_ = false;
    QPointer<Control> guard(this);
    setHighlighted(false);
    if (touchIsInside(touch.locationInWindow)) {
        sendActions(ControlEvent::TouchUpInside);
        if (guard)
            sendActions(ControlEvent::PrimaryActionTriggered);
    } else {
        sendActions(ControlEvent::TouchUpOutside);
    }
}

// Sends the same two events, in the same order, as a touch that ends inside, but without TouchDown
// or highlighting.
void Control::performPrimaryAction() {
    QPointer<Control> guard(this);
    sendActions(ControlEvent::TouchUpInside);
    if (guard)
        sendActions(ControlEvent::PrimaryActionTriggered);
}

void Control::touchesCancelled(const Touch&) {
    if (!tracking_)
        return;
    tracking_ = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

} // namespace ui
