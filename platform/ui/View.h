// The base of everything on screen: a rectangle in its superview with a background, a
// border, a shadow and subviews, that takes touches and lays out its subviews.
//
// A view is a QWidget. Geometry is in points (one point is one device-independent pixel);
// `frame` is in the superview's coordinates; `bounds` starts at (0, 0) except in scroll
// views, whose bounds origin is the content offset (the point of the content shown at the
// top-left corner), so that subviews keep content coordinates while the view scrolls. Subviews
// are ordered back to front. A view belongs to its superview (its Qt parent); a view taken
// out with `removeFromSuperview` belongs to whoever took it out. A view without a superview
// is never shown on its own: only a Window is a top-level widget.
//
// Layout: `setNeedsLayout` marks a view; the layout pass (queued on the main loop, or run at
// once by `layoutIfNeeded`) solves the active layout constraints of the view tree, gives the
// constrained views their frames and calls `layoutSubviews` top-down on the marked views.
//
// Touches: the window finds the view under a touch with `hitTest` (hidden, transparent and
// non-interactive views and what lies outside them are skipped; `touchAreaExpansion` enlarges
// a view's area), hands the touch to the gesture recognisers of that view and its ancestors,
// and to the view's touch methods, which pass it on to the superview unless overridden.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/LayoutAnchor.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class GestureRecognizer;
class LayerEffect;
class LayoutGuide;
class ViewController;
class Window;

/// A touch as a view sees it: where it is in the window and when (milliseconds).
struct Touch {
    QPointF locationInWindow;
    qint64 timestamp = 0;
};

/// A drop shadow drawn under the view (by its superview, so it may fall outside the view).
struct Shadow {
    Color color = Color::black();
    double opacity = 0;    ///< 0 means no shadow
    QPointF offset{0, -3}; ///< the platform's default offset
    double radius = 3;     ///< blur radius
    /// A rectangle in the view's coordinates whose shape the shadow takes; empty: the view's
    /// own outline.
    std::optional<QRectF> path;
    bool operator==(const Shadow&) const = default;
};

enum class LayoutAxis { Horizontal, Vertical };

class View : public QWidget {
    Q_OBJECT
public:
    /// The size of a view without an intrinsic width or height.
    static constexpr double noIntrinsicMetric = -1;

    explicit View(const QRectF& frame = QRectF());
    ~View() override;

    // Geometry.
    QRectF frame() const { return frame_; }
    virtual void setFrame(const QRectF& frame);
    QRectF bounds() const { return QRectF(boundsOrigin_, frame_.size()); }
    QPointF center() const { return frame_.center(); }
    void setCenter(const QPointF& center);
    QSizeF size() const { return frame_.size(); }
    /// Converts a point or rectangle between this view's coordinates and another view's
    /// (null means the window's).
    QPointF convertTo(const QPointF& point, const View* view) const;
    QPointF convertFrom(const QPointF& point, const View* view) const;
    QRectF convertRectTo(const QRectF& rect, const View* view) const;
    /// The position of this view's (0, 0) point in its window's (or root view's) coordinates.
    QPointF originInRoot() const;

    // Hierarchy.
    View* superview() const { return superview_; }
    /// Subviews back to front.
    const std::vector<View*>& subviews() const { return subviews_; }
    /// A number that marks the view for `viewWithTag`; 0 by default.
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// This view when it has `tag`, else the first descendant that has it (depth first).
    View* viewWithTag(int tag);
    void addSubview(View* view);
    void insertSubview(View* view, int index);
    void insertSubviewAbove(View* view, View* sibling);
    void insertSubviewBelow(View* view, View* sibling);
    /// Only the drawing order changes: frames and constraints stay as they are, and a view
    /// already in front (or at the back) is left alone.
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;
    /// The window the view is in, if any.
    Window* containingWindow() const;
    /// The top-most view of this view's tree (the window when there is one).
    View* rootView() const;
    /// The controller whose root view this is, if any.
    ViewController* viewController() const { return viewController_; }

    // Appearance.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    /// Corners that `cornerRadius` rounds; all four by default.
    enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };
    void setMaskedCorners(int corners);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color);
    const Shadow& shadow() const { return shadow_; }
    void setShadow(const Shadow& shadow);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    /// The colour of template images and of controls' accents; inherited from the superview
    /// when not set on the view itself.
    Color tintColor() const;
    void setTintColor(const std::optional<Color>& color);
    /// A transform of what the view itself draws (not of its subviews), about its centre.
    const QTransform& transform() const { return transform_; }
    void setTransform(const QTransform& transform);
    QString accessibilityLabel() const { return accessibleName(); }
    void setAccessibilityLabel(const QString& label) { setAccessibleName(label); }

    // Layout.
    virtual void layoutSubviews();
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return needsLayout_; }
    /// The size the content wants; `noIntrinsicMetric` for a dimension it does not care about.
    virtual QSizeF intrinsicContentSize() const;
    void invalidateIntrinsicContentSize();
    /// The size that best fits `size`; the current size unless overridden.
    virtual QSizeF sizeThatFits(const QSizeF& size) const;
    void sizeToFit();
    /// Distance from the top to the baseline of the first line of text (labels, buttons).
    virtual double firstBaselineOffset() const { return frame_.height(); }

    // Constraints (the anchors' layer).
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    float contentHuggingPriority(LayoutAxis axis) const;
    void setContentHuggingPriority(float priority, LayoutAxis axis);
    float contentCompressionResistancePriority(LayoutAxis axis) const;
    void setContentCompressionResistancePriority(float priority, LayoutAxis axis);
    LayoutXAxisAnchor leadingAnchor() { return {this, LayoutAttribute::Leading}; }
    LayoutXAxisAnchor trailingAnchor() { return {this, LayoutAttribute::Trailing}; }
    LayoutXAxisAnchor leftAnchor() { return {this, LayoutAttribute::Left}; }
    LayoutXAxisAnchor rightAnchor() { return {this, LayoutAttribute::Right}; }
    LayoutXAxisAnchor centerXAnchor() { return {this, LayoutAttribute::CenterX}; }
    LayoutYAxisAnchor topAnchor() { return {this, LayoutAttribute::Top}; }
    LayoutYAxisAnchor bottomAnchor() { return {this, LayoutAttribute::Bottom}; }
    LayoutYAxisAnchor centerYAnchor() { return {this, LayoutAttribute::CenterY}; }
    LayoutYAxisAnchor firstBaselineAnchor() { return {this, LayoutAttribute::FirstBaseline}; }
    LayoutDimension widthAnchor() { return {this, LayoutAttribute::Width}; }
    LayoutDimension heightAnchor() { return {this, LayoutAttribute::Height}; }
    /// The part of the view not covered by bars or the window's unsafe edges.
    LayoutGuide* safeAreaLayoutGuide();
    EdgeInsets safeAreaInsets() const;
    /// Marks the constraints around this view for solving at the next layout pass.
    void setNeedsUpdateConstraints();
    /// The deepest view that holds both `first` and `second` (either may be it); nothing when
    /// they lie in different trees.
    static View* nearestCommonAncestor(View* first, View* second);

    // Touches.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    /// Grows the touchable area beyond the bounds (positive insets enlarge).
    const EdgeInsets& touchAreaExpansion() const { return touchAreaExpansion_; }
    void setTouchAreaExpansion(const EdgeInsets& expansion) { touchAreaExpansion_ = expansion; }
    /// The deepest view that takes a touch at `point` (in this view's coordinates).
    virtual View* hitTest(const QPointF& point);
    virtual bool pointInside(const QPointF& point) const;
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }
    /// Whether the window should let Qt deliver mouse events inside this view to the Qt
    /// widget under the pointer (text inputs need them for the caret and selection).
    virtual bool wantsNativeMouseEvents() const { return false; }
    /// Whether this view shows content of another toolkit that keeps the hardware keyboard's
    /// keys inside itself once it has them (a web page, whose own Tab goes from link to link):
    /// it is one stop of the keyboard's focus, which hands it the keys and draws no ring on it,
    /// and the window takes the keys that leave a screen (Escape, Alt+Left) before it does.
    virtual bool keepsKeyboard() const { return false; }

    /// The part of the view that the keyboard's focus ring goes around, in its own coordinates:
    /// its bounds, unless it draws less of itself (a button without a background: its image
    /// and title).
    virtual QRectF focusArea() const { return bounds(); }

    // First responder (keyboard focus).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;
    /// Resigns the first responder in this view's tree; returns whether one resigned.
    bool endEditing();

    /// Ends every running animation of this view (their completions get false).
    void removeAllAnimations();

protected:
    /// Draws the view's own content in points, above the background and under the border.
    virtual void draw(QPainter& painter, const QRectF& rect);
    /// The rounded (or plain) outline of the bounds.
    QPainterPath outlinePath(const QRectF& rect) const;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// Called after the frame's size changed (before the layout pass).
    virtual void frameSizeChanged(const QSizeF& before) { (void)before; }
    /// Moves the bounds origin (scroll views only): subviews are shown shifted by it.
    void setBoundsOrigin(const QPointF& origin);
    /// Called when the view was added to or removed from a window.
    virtual void didMoveToWindow() {}
    virtual void didMoveToSuperview() {}
    /// Called on the superview after a subview was hidden or shown.
    virtual void subviewHiddenChanged(View* subview) { (void)subview; }

private:
    friend class Animator;
    friend class TrackPainter;
    friend class ViewController;
    friend class LayoutEngine;

    void attach(View* view, int index);
    /// Moves `view`, a subview, to `index` among its siblings and stacks it there.
    void restack(View* view, int index);
    /// Raises the subviews from the first one Qt does not stack in the order of the list.
    void raiseOutOfPlace();
    void detachFromSuperview();
    /// Sets the frame without marking the constraints; returns whether it changed.
    bool applyFrame(const QRectF& frame);
    void showFrame(const QRectF& frame);
    void showAlpha(double alpha);
    void showBackgroundColor(const Color& color);
    void showTransform(const QTransform& transform);
    void applyVisibility();
    void applyLayerEffect();
    void scheduleLayoutPass();
    /// The view whose frame bounds the constraints around this one: the nearest of itself and
    /// its ancestors that keeps its own frame (or the tree's root).
    View* layoutIsland();
    void runLayoutPass();
    bool layoutDirtyViews();
    bool hasDirtyViews() const;
    void notifyWindowChanged(Window* before);
    void paintSubviewShadows(QPainter& painter);

    QRectF frame_;
    QRectF shownFrame_;
    QPointF boundsOrigin_;
    View* superview_ = nullptr;
    std::vector<View*> subviews_;
    ViewController* viewController_ = nullptr;
    bool hidden_ = false;
    double alpha_ = 1.0;
    double shownAlpha_ = 1.0;
    Color backgroundColor_;
    Color shownBackgroundColor_;
    double cornerRadius_ = 0;
    int maskedCorners_ = AllCorners;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    Shadow shadow_;
    bool clipsToBounds_ = false;
    std::optional<Color> tintColor_;
    QTransform transform_;
    QTransform shownTransform_;
    LayerEffect* layerEffect_ = nullptr;
    bool needsLayout_ = true;
    bool layoutPassQueued_ = false;
    bool constraintsDirty_ = true;
    // Kept on the view that bounds a layout island (see layoutIsland()): whether something
    // inside it changed since it was last solved, or only its own position did; and the island
    // that headed the system it was last solved in, with that system's count of islands.
    bool islandChanged_ = true;
    bool islandMoved_ = false;
    QPointer<View> lastSystemTop_;
    int lastSystemIslands_ = 0;
    bool translatesMask_ = true;
    float hugging_[2] = {250, 250};
    float compressionResistance_[2] = {750, 750};
    bool userInteractionEnabled_ = true;
    int tag_ = 0;
    EdgeInsets touchAreaExpansion_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    LayoutGuide* safeAreaGuide_ = nullptr;
};

} // namespace ui
