// A view that shows a part of a larger content and moves over it when dragged, flicked,
// wheeled or told to.
//
// Subviews are placed in content coordinates; the content offset is the point of the content
// shown at the top-left corner (it is also the origin of `bounds`). The offset rests between
// its limits: from minus the top-left insets to the content size plus the bottom-right insets
// minus the bounds size (never below the lower limit). A drag past a limit stretches (with
// `bounces`) and springs back when released; without `bounces` it stops at the limit. A flick
// decelerates to a target the delegate may change; with paging the target is a multiple of
// the bounds size.
//
// The delegate (held weakly) hears of every change of the offset and of the phases of a
// drag, as on the platform: will begin dragging, will end dragging (velocity in points per
// millisecond, positive towards larger offsets, and the target offset), did end dragging
// (whether it will decelerate), did end decelerating, did end scrolling animation (after an
// animated set-offset or scroll to a rectangle) and did scroll to top. Deceleration and
// animated scrolling run on the main loop; with `setAnimationsCompleteImmediately(true)` they
// jump to their end and report it on the next turn of the loop.
//
// A wheel or a trackpad moves the offset within the limits; a burst of wheel events counts as
// one drag without deceleration, so that "did end dragging" follows the last step, and moves
// the pan recogniser's translation as far as the content was asked to move. Its end tells "will
// end dragging" of a flick the way the burst moved the content (`wheelFlickSpeed`). A burst that
// starts at the top and turns on past it pulls the refresh control as a drag would. The keys
// that scroll make bursts as the wheel does, and so does a key that moves the focus along the
// content and scrolls it there.
#pragma once

#include "platform/ui/View.h"

#include <QTimer>
#include <memory>

namespace ui {

class PanGestureRecognizer;
class RefreshControl;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    /// `targetContentOffset` is where the content will come to rest; it may be changed.
    virtual void scrollViewWillEndDragging(ScrollView*, const QPointF& velocity,
                                           QPointF* targetContentOffset) {
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView*, bool willDecelerate) {
        (void)willDecelerate;
    }
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
    virtual bool scrollViewShouldScrollToTop(ScrollView*) { return true; }
    virtual void scrollViewDidScrollToTop(ScrollView*) {}
};

class ScrollView : public View {
    Q_OBJECT
public:
    enum class KeyboardDismissMode { None, OnDrag };
    /// The speed (points per millisecond) of the flick a burst of the wheel or of scroll keys
    /// reports as it ends, along each axis it moved the content on.
    static constexpr double wheelFlickSpeed = 2;

    explicit ScrollView(const QRectF& frame = QRectF());
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return bounds().topLeft(); }
    /// Moves the content at once (any running deceleration or animation stops).
    void setContentOffset(const QPointF& offset);
    /// Moves the content, animated when asked; the delegate hears "did end scrolling
    /// animation" when an animated move arrives.
    void setContentOffset(const QPointF& offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    /// The insets the offset limits use: the content inset, plus the refresh control's
    /// height at the top while it refreshes.
    EdgeInsets adjustedContentInset() const;
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;
    /// Scrolls as little as needed to show `rect` (content coordinates), within the limits.
    void scrollRectToVisible(const QRectF& rect, bool animated);
    /// Scrolls to the top (as a tap on the status bar does) when `scrollsToTop` is set and
    /// the delegate agrees; the delegate hears "did scroll to top" when it arrives.
    bool scrollToTop();
    /// Moves the offset by `offsetChange` within the limits, as a step of the wheel does (the
    /// keys of a hardware keyboard scroll this way); false when the content cannot move so.
    bool scrollByKey(const QPointF& offsetChange);
    /// A key moved the content up or down from `before` to where it is now (it took the focus
    /// to a row out of sight): a step of a burst of the keys that scroll, short of pulling to
    /// refresh. Where the content did not move, `way` is how the key pushed it (negative:
    /// towards the top, positive: towards the end, 0: not at all), which the burst's end tells.
    void keyMovedContent(const QPointF& before, double way);

    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    /// Dragging along an axis is allowed even when the content fits.
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounces) { alwaysBounceHorizontal_ = bounces; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    KeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
    /// Kept for the screens that set them; this desktop draws no scroll indicators.
    EdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { scrollIndicatorInsets_ = insets; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return motion_ == Motion::Decelerating; }

    /// The recogniser that drags the content (its translation is the finger's movement).
    PanGestureRecognizer* panGestureRecognizer() const { return pan_.get(); }
    /// The pull-to-refresh control (adding a RefreshControl as a subview sets it too).
    RefreshControl* refreshControl() const { return refreshControl_; }
    void setRefreshControl(RefreshControl* control);
    /// Refreshes as a pull past the top does, for the keys that reload a list: the control
    /// starts and sends ValueChanged, and the content goes to its top with the control in
    /// sight. Nothing happens while it refreshes or when it is disabled.
    void refreshByKey();

    View* hitTest(const QPointF& point) override;
    void touchesBegan(const Touch& touch) override;
    void layoutSubviews() override;

protected:
    /// Called after every change of the offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}
    /// Moves the content by `delta` while keeping a drag or a deceleration going, for content
    /// that changed size above the visible area.
    void shiftContentOffset(const QPointF& delta);
    /// Whether the current touch began by stopping a deceleration (it selects nothing).
    bool touchStoppedMotion() const { return touchStoppedMotion_; }
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class RefreshControl;
    /// Settling brings the content back after refreshing ended; it reports nothing.
    enum class Motion { None, Decelerating, Animating, ScrollingToTop, Settling };

    void applyOffset(const QPointF& offset);
    void pan();
    void beginDrag();
    void moveDrag(const QPointF& translation);
    void endDrag(const QPointF& velocityPerSecond);
    /// Ends a drag with the content's `velocity` (points per millisecond) and the offset it
    /// would come to rest at, which the delegate may change.
    void finishDrag(const QPointF& velocity, QPointF target);
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    QPointF clamped(const QPointF& offset) const;
    QPointF stretched(const QPointF& offset) const;
    QPointF pagedTarget(const QPointF& velocity) const;
    void startMotion(Motion motion, const QPointF& target, double seconds);
    void stepMotion();
    void finishMotion();
    void stopMotion();
    /// A step of a wheel burst: `delta` is the content's movement, as a finger's would be;
    /// false when the content cannot move that way.
    bool scrollStep(QPointF delta);
    /// A burst begins (the delegate hears "will begin dragging"), unless one is under way.
    void beginBurst();
    /// The burst moved the content by `delta`, as a finger's movement; it ends once quiet.
    void continueBurst(const QPointF& delta);
    void endWheelDrag();
    void endWheelBurstIfQuiet();
    void refreshControlDetached(RefreshControl* control);
    void refreshingChanged();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    QSizeF contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets scrollIndicatorInsets_;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool scrollsToTop_ = true;
    bool showsVerticalIndicator_ = true;
    bool showsHorizontalIndicator_ = true;
    KeyboardDismissMode keyboardDismissMode_ = KeyboardDismissMode::None;

    std::shared_ptr<PanGestureRecognizer> pan_;
    bool tracking_ = false;
    bool dragging_ = false;
    bool refreshPulledInDrag_ = false;
    /// How far the wheel burst under way has turned past the top.
    double wheelPull_ = 0;
    bool touchStoppedMotion_ = false;
    QPointF dragStartOffset_;

    Motion motion_ = Motion::None;
    QPointF motionFrom_;
    QPointF motionTo_;
    double motionSeconds_ = 0;
    qint64 motionStartMs_ = 0;
    qint64 lastWheelMs_ = 0;
    int frameListener_ = 0;
    QTimer motionTimer_;
    QTimer wheelTimer_;

    RefreshControl* refreshControl_ = nullptr;
};

} // namespace ui
