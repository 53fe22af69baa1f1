// The base of views that turn touches into actions: buttons, switches, segmented controls,
// text fields. A control has states (enabled, highlighted, selected) and runs the actions
// registered for an event when the event happens.
//
// Touch tracking: a touch that starts on the control highlights it and sends TouchDown; the
// highlight follows whether the touch is inside; lifting inside sends TouchUpInside (and
// PrimaryActionTriggered), outside TouchUpOutside. A disabled control takes no touches.
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace ui {

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    TouchUpOutside,
    TouchCancel,
    ValueChanged,
    PrimaryActionTriggered,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit
};

/// Per-state values of buttons and segmented controls.
enum class ControlState { Normal, Highlighted, Disabled, Selected };

class Control : public View {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using ActionId = int;

    explicit Control(const QRectF& frame = QRectF());

    ActionId addAction(ControlEvent event, Action action);
    void removeAction(ActionId id);
    void removeActions(ControlEvent event);
    /// Runs the actions of `event` in the order they were added.
    void sendActions(ControlEvent event);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    /// The state whose values apply now (disabled, then highlighted, then selected).
    ControlState state() const;
    bool isTracking() const { return tracking_; }
    /// A screen's close or cancel control: Escape on a hardware keyboard taps it while its
    /// screen is the front one (`ViewController::performEscape`).
    bool respondsToEscape() const { return respondsToEscape_; }
    void setRespondsToEscape(bool responds) { respondsToEscape_ = responds; }
    /// Whether any action is registered: a control without one is drawn only.
    bool hasActions() const { return !actions_.empty(); }
    /// What a tap does, for Return or Space on the keyboard's focus: a button's actions; a
    /// switch turns, a segmented control selects its next segment.
    virtual void performPrimaryAction();
    /// An arrow key (`Qt::Key_Left` and the like) while the keyboard's focus is on this control:
    /// a control that moves by steps (a range bar's handle) takes it; false (the default) when
    /// it has no use for it.
    virtual bool stepByKey(int key) {
        (void)key;
        return false;
    }

    View* hitTest(const QPointF& point) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    /// Called when the state changes, for subclasses to restyle.
    virtual void stateDidChange() { update(); }
    /// Whether a touch at `point` (window coordinates) counts as inside.
    bool touchIsInside(const QPointF& windowPoint) const;

private:
    struct Registration {
        ActionId id;
        ControlEvent event;
        Action action;
    };
    std::vector<Registration> actions_;
    ActionId lastId_ = 0;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool tracking_ = false;
    bool respondsToEscape_ = false;
};

} // namespace ui
