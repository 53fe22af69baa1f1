// Gesture recognisers: objects attached to a view that turn the touches on it (and on its
// subviews) into taps, pans, swipes and pinches and call their actions.
//
// The window feeds every recogniser of the touched view and its ancestors. The first one to
// recognise wins: the others fail (unless `shouldRecognizeSimultaneously` allows both) and,
// when it cancels touches in its view, the touched view gets `touchesCancelled`. A
// recogniser whose `shouldBegin` answers false fails instead of recognising. Taps of the
// ancestors of a control are not fed, so that controls keep their own taps. A pinch takes two
// fingers of a touch screen; every other recogniser follows one touch (the mouse, or a finger).
#pragma once

#include "platform/ui/View.h"

#include <QByteArray>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer();

    void addAction(Action action) { actions_.push_back(std::move(action)); }
    /// Calls `action`, a method of `target` that Qt invokes by its name (a slot or an
    /// invokable), held weakly: the platform's target and action. Recognisers with the same
    /// target and action do one thing, which the keyboard reaches from one stop.
    void addTarget(QObject* target, const char* action);
    /// Whether this recogniser and `other` call the same action of the same target.
    bool sharesTargetAction(const GestureRecognizer& other) const;
    View* view() const { return view_; }
    State state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    /// Where the touch is, in `view`'s coordinates (null: the window's).
    QPointF location(const View* view) const;

    /// Asked before the recogniser begins (or recognises a discrete gesture).
    std::function<bool(GestureRecognizer&)> shouldBegin;
    /// Asked when another recogniser recognised while this one was still possible.
    std::function<bool(GestureRecognizer& other)> shouldRecognizeSimultaneously;
    /// This recogniser only recognises once `other` has failed (it fails when `other`
    /// recognises in the same touch).
    void requireToFail(const std::shared_ptr<GestureRecognizer>& other) { mustFail_ = other; }

    /// A discrete recogniser (tap, swipe) ends at once when it recognises.
    virtual bool isDiscrete() const { return false; }

    // Fed by the window.
    virtual void touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    /// Back to Possible for the next touch.
    virtual void reset();
    /// Fails the recogniser (the window calls this when another one won).
    void fail();
    /// Whether it recognised in the current touch.
    bool hasRecognized() const;

protected:
    /// Moves to `state`, asking `shouldBegin` first when leaving Possible for a recognised
    /// state, and calls the actions for Began, Changed, Ended and Cancelled.
    void setState(State state);
    const Touch& firstTouch() const { return firstTouch_; }
    const Touch& lastTouch() const { return lastTouch_; }

private:
    friend class View;
    void setView(View* view) { view_ = view; }

    QPointer<View> view_;
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::vector<Action> actions_;
    QPointer<QObject> target_;
    QByteArray targetAction_;
    std::weak_ptr<GestureRecognizer> mustFail_;
    Touch firstTouch_;
    Touch lastTouch_;
};

/// Recognises a touch that ends without moving more than a few points.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    bool isDiscrete() const override { return true; }
    /// A tap in the middle of its view, as Return or Space on the keyboard's focus gives;
    /// false when it did not recognise (disabled, or its `shouldBegin` declined).
    bool performTap();
    /// The same at `inWindow`: a tap on one item of a view that places several (a collection's
    /// cell under a recogniser on the collection).
    bool performTap(const QPointF& inWindow);
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
};

/// Follows a touch that moves: begins once it moved 10 points, reports changes, ends when
/// the touch ends. Translation and velocity are in the given view's coordinates.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    QPointF translation(const View* view) const;
    void setTranslation(const QPointF& translation, const View* view);
    /// Points per second, from the last movements.
    QPointF velocity(const View* view) const;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

protected:
    /// Whether a touch that starts here may become a pan (screen-edge pans narrow this).
    virtual bool acceptsStart(const Touch&) const { return true; }

private:
    QPointF origin_;
    struct Sample {
        QPointF point;
        qint64 time;
    };
    std::vector<Sample> samples_;
};

/// A pan that must start within 20 points of one of `edges` of the window.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    enum Edge { Top = 1, Left = 2, Bottom = 4, Right = 8 };
    using PanGestureRecognizer::PanGestureRecognizer;
    int edges() const { return edges_; }
    void setEdges(int edges) { edges_ = edges; }

protected:
    bool acceptsStart(const Touch& touch) const override;

private:
    int edges_ = Left;
};

/// Recognises a quick stroke of at least 50 points, mostly along one of `direction`.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    using GestureRecognizer::GestureRecognizer;
    int direction() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    bool isDiscrete() const override { return true; }
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    bool matches(const Touch& touch) const;
    int direction_ = Right;
};

/// Follows two fingers on a touch screen: begins as the second finger lands on its view, reports
/// how far the fingers spread as `scale` (1 where they landed, 2 at twice that distance) and
/// their midpoint as its location, and ends when a finger lifts. Only the window feeds it, with
/// the two fingers' places in the window.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    double scale() const { return scale_; }
    void fingersBegan(const QPointF& first, const QPointF& second, qint64 timestamp);
    void fingersMoved(const QPointF& first, const QPointF& second, qint64 timestamp);
    void fingersLifted(qint64 timestamp);

private:
    double startDistance_ = 0;
    double scale_ = 1;
};

} // namespace ui
