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
// one drag without deceleration, so that "did end dragging" follows the last step.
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

    explicit ScrollView(const QRectF& frame = QRectF());
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { m_delegate = delegate; }

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return bounds().topLeft(); }
    /// Moves the content at once (any running deceleration or animation stops).
    void setContentOffset(const QPointF& offset);
    /// Moves the content, animated when asked; the delegate hears "did end scrolling
    /// animation" when an animated move arrives.
    void setContentOffset(const QPointF& offset, bool animated);
    EdgeInsets contentInset() const { return m_contentInset; }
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

    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    /// Dragging along an axis is allowed even when the content fits.
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounces) { m_alwaysBounceVertical = bounces; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounces) { m_alwaysBounceHorizontal = bounces; }
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { m_scrollsToTop = scrolls; }
    KeyboardDismissMode keyboardDismissMode() const { return m_keyboardDismissMode; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { m_keyboardDismissMode = mode; }
    /// Kept for the screens that set them; this desktop draws no scroll indicators.
    EdgeInsets scrollIndicatorInsets() const { return m_scrollIndicatorInsets; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { m_scrollIndicatorInsets = insets; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }

    /// The recogniser that drags the content (its translation is the finger's movement).
    PanGestureRecognizer* panGestureRecognizer() const { return m_pan.get(); }
    /// The pull-to-refresh control (adding a RefreshControl as a subview sets it too).
    RefreshControl* refreshControl() const { return m_refreshControl; }
    void setRefreshControl(RefreshControl* control);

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
    bool touchStoppedMotion() const { return m_touchStoppedMotion; }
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
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    QPointF clamped(const QPointF& offset) const;
    QPointF stretched(const QPointF& offset) const;
    QPointF pagedTarget(const QPointF& velocity) const;
    void startMotion(Motion motion, const QPointF& target, double seconds);
    void stepMotion();
    void finishMotion();
    void stopMotion();
    void endWheelDrag();
    void endWheelBurstIfQuiet();
    void refreshControlDetached(RefreshControl* control);
    void refreshingChanged();

    std::weak_ptr<ScrollViewDelegate> m_delegate;
    QSizeF m_contentSize;
    EdgeInsets m_contentInset;
    EdgeInsets m_scrollIndicatorInsets;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_pagingEnabled = false;
    bool m_scrollEnabled = true;
    bool m_scrollsToTop = true;
    bool m_showsVerticalIndicator = true;
    bool m_showsHorizontalIndicator = true;
    KeyboardDismissMode m_keyboardDismissMode = KeyboardDismissMode::None;

    std::shared_ptr<PanGestureRecognizer> m_pan;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_refreshPulledInDrag = false;
    bool m_touchStoppedMotion = false;
    QPointF m_dragStartOffset;

    Motion m_motion = Motion::None;
    QPointF m_motionFrom;
    QPointF m_motionTo;
    double m_motionSeconds = 0;
    qint64 m_motionStartMs = 0;
    qint64 m_lastWheelMs = 0;
    int m_frameListener = 0;
    QTimer m_motionTimer;
    QTimer m_wheelTimer;

    RefreshControl* m_refreshControl = nullptr;
};

} // namespace ui
