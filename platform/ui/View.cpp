#include "platform/ui/View.h"

#include "platform/ui/Animator.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerEffect.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

QRect pixelRect(const QRectF& frame) {
    const int left = qRound(frame.left());
    const int top = qRound(frame.top());
    return QRect(left, top, qMax(0, qRound(frame.right()) - left),
                 qMax(0, qRound(frame.bottom()) - top));
}

// The most layout rounds a pass runs when layout code keeps changing frames that the
// constraints depend on; enough for any settled layout, and a guard against cycles.
constexpr int maximumLayoutRounds = 6;

// A widget's children never show outside it. A view that lets what sticks out of its
// subviews show draws it itself (drawSubviewOverflow); these ask it to draw again, one level
// up from a view that does not clip, whenever such a part may have moved or changed.

/// Asks the view that may draw `view`'s overflow, its superview's superview, to draw it again.
void updateOverflow(const View& view) {
    const View* superview = view.superview();
    if (!superview || superview->clipsToBounds() || !superview->superview())
        return;
    const QRect area = view.geometry();
    if (!area.isEmpty() && !superview->rect().contains(area))
        superview->superview()->update(area.translated(superview->pos()));
}

/// The same for `view` and for each of its subviews, after `view` moved or changed.
void updateOverflowAround(const View& view) {
    updateOverflow(view);
    for (const View* subview : view.subviews())
        updateOverflow(*subview);
}

/// How many of `subviews` (from the first) Qt already stacks as a view shows them: its other
/// widgets at the back, then its subviews in order. A subview added on top is in place as Qt
/// parents it, and raising each sibling again would cost every one a pass over its siblings.
std::size_t subviewsInStackingOrder(const View& view, const std::vector<View*>& subviews) {
    std::size_t inPlace = 0;
    for (QObject* child : view.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (inPlace < subviews.size() && widget == subviews[inPlace]) {
            ++inPlace;
            continue;
        }
        auto* subview = qobject_cast<View*>(widget);
        // Another widget is in place only below every subview.
        if (inPlace > 0 || (subview && subview->superview() == &view))
            break;
    }
    return inPlace;
}

} // namespace

View::View(const QRectF& frame) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    frame_ = frame;
    showFrame(frame);
}

View::~View() {
    // The focus leaves while the subtree is still whole: the keyboard's hide notification, sent
    // on that change, reaches observers that may look into it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    Animator::cancelAll(this);
    if (superview_)
        detachFromSuperview();
    LayoutConstraint::removeConstraintsOf(this);
    for (const auto& recognizer : gestureRecognizers_)
        recognizer->setView(nullptr);
    // Subviews are deleted by QWidget; make sure they don't reach back into this view.
    for (View* subview : subviews_)
        subview->superview_ = nullptr;
}

// Geometry.

void View::setFrame(const QRectF& frame) {
    const QSizeF sizeBefore = frame_.size();
    if (!applyFrame(frame))
        return;
    // Frames set from outside the solver feed it (as fixed frames of unconstrained views). A
    // view that keeps its own frame and only moved changes nothing inside it; it matters only
    // where constraints from outside reach into it.
    if (translatesMask_ && superview_ && frame.size() == sizeBefore)
        islandMoved_ = true;
    else
        layoutIsland()->islandChanged_ = true;
    rootView()->constraintsDirty_ = true;
    scheduleLayoutPass();
}

bool View::applyFrame(const QRectF& frame) {
    const QRectF before = frame_;
    if (before == frame)
        return false;
    frame_ = frame;
    if (!Animator::recordChange(this, Animator::Property::Frame, shownFrame_, frame))
        showFrame(frame);
    if (before.size() != frame.size()) {
        applyLayerEffect();
        setNeedsLayout();
        frameSizeChanged(before.size());
    }
    return true;
}

void View::setCenter(const QPointF& center) {
    QRectF frame = frame_;
    frame.moveCenter(center);
    setFrame(frame);
}

void View::showFrame(const QRectF& frame) {
    shownFrame_ = frame;
    const QPointF shift = superview_ ? superview_->boundsOrigin_ : QPointF();
    const QRect geometry = pixelRect(frame.translated(-shift));
    if (geometry == QWidget::geometry())
        return;
    updateOverflowAround(*this); // where it was
    QWidget::setGeometry(geometry);
    updateOverflowAround(*this);
}

void View::setBoundsOrigin(const QPointF& origin) {
    if (origin == boundsOrigin_)
        return;
    boundsOrigin_ = origin;
    for (View* subview : subviews_)
        subview->showFrame(subview->shownFrame_);
}

QPointF View::originInRoot() const {
    QPointF origin;
    for (const View* view = this; view && view->superview_; view = view->superview_)
        origin += view->frame_.topLeft() - view->boundsOrigin_;
    return origin;
}

QPointF View::convertTo(const QPointF& point, const View* view) const {
    const QPointF inRoot = point + originInRoot();
    return view ? inRoot - view->originInRoot() : inRoot;
}

QPointF View::convertFrom(const QPointF& point, const View* view) const {
    const QPointF inRoot = view ? point + view->originInRoot() : point;
    return inRoot - originInRoot();
}

QRectF View::convertRectTo(const QRectF& rect, const View* view) const {
    return QRectF(convertTo(rect.topLeft(), view), rect.size());
}

// Hierarchy.

void View::addSubview(View* view) {
    insertSubview(view, int(subviews_.size()));
}

void View::insertSubview(View* view, int index) {
    if (!view || view == this || isDescendantOf(view))
        return;
    attach(view, index);
}

void View::insertSubviewAbove(View* view, View* sibling) {
    const auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (found == subviews_.end()) {
        addSubview(view);
        return;
    }
    int index = int(found - subviews_.begin()) + 1;
    if (view->superview_ == this) {
        const auto current = std::find(subviews_.begin(), subviews_.end(), view);
        if (current - subviews_.begin() < index)
            --index;
    }
    insertSubview(view, index);
}

void View::insertSubviewBelow(View* view, View* sibling) {
    const auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (found == subviews_.end()) {
        insertSubview(view, 0);
        return;
    }
    int index = int(found - subviews_.begin());
    if (view->superview_ == this) {
        const auto current = std::find(subviews_.begin(), subviews_.end(), view);
        if (current - subviews_.begin() < index)
            --index;
    }
    insertSubview(view, index);
}

void View::bringSubviewToFront(View* view) {
    if (view && view->superview_ == this)
        restack(view, int(subviews_.size()) - 1);
}

void View::sendSubviewToBack(View* view) {
    if (view && view->superview_ == this)
        restack(view, 0);
}

// A list places the views it wants above its cells each time it lays out; were that a change
// of layout, the list would lay itself out again on every pass, for as long as it shows one.
void View::restack(View* view, int index) {
    const auto existing = std::find(subviews_.begin(), subviews_.end(), view);
    if (existing == subviews_.end() || existing - subviews_.begin() == index)
        return;
    subviews_.erase(existing);
    subviews_.insert(subviews_.begin() + std::clamp(index, 0, int(subviews_.size())), view);
    raiseOutOfPlace();
}

void View::raiseOutOfPlace() {
    // Qt stacks siblings by raise order: restack from the first out of place.
    for (std::size_t position = subviewsInStackingOrder(*this, subviews_);
         position < subviews_.size(); ++position)
        subviews_[position]->raise();
}

void View::attach(View* view, int index) {
    Window* windowBefore = view->containingWindow();
    if (view->superview_ && view->superview_ != this)
        view->detachFromSuperview();
    auto& list = subviews_;
    const auto existing = std::find(list.begin(), list.end(), view);
    if (existing != list.end())
        list.erase(existing);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, view);
    if (view->parentWidget() != this) {
        view->setParent(this);
        view->superview_ = this;
        view->showFrame(view->frame_);
        view->applyVisibility();
    }
    raiseOutOfPlace();
    view->superview_ = this;
    setNeedsLayout();
    setNeedsUpdateConstraints();
    view->setNeedsUpdateConstraints();
    view->didMoveToSuperview();
    if (windowBefore != view->containingWindow())
        view->notifyWindowChanged(windowBefore);
}

void View::removeFromSuperview() {
    if (!superview_)
        return;
    Window* windowBefore = containingWindow();
    Animator::cancelAll(this);
    detachFromSuperview();
    setParent(nullptr);
    didMoveToSuperview();
    if (windowBefore)
        notifyWindowChanged(windowBefore);
}

void View::detachFromSuperview() {
    updateOverflowAround(*this);
    View* superview = superview_;
    auto& list = superview->subviews_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    superview_ = nullptr;
    superview->setNeedsLayout();
    superview->setNeedsUpdateConstraints();
    constraintsDirty_ = true;
    islandChanged_ = true;
}

void View::notifyWindowChanged(Window* before) {
    Window* now = containingWindow();
    if (before && before != now && isFirstResponder())
        resignFirstResponder();
    didMoveToWindow();
    for (View* subview : std::vector<View*>(subviews_))
        subview->notifyWindowChanged(before);
}

View* View::viewWithTag(int tag) {
    if (tag_ == tag)
        return this;
    for (View* subview : subviews_) {
        if (View* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

bool View::isDescendantOf(const View* view) const {
    for (const View* current = this; current; current = current->superview_)
        if (current == view)
            return true;
    return false;
}

Window* View::containingWindow() const {
    return dynamic_cast<Window*>(rootView());
}

View* View::rootView() const {
    const View* view = this;
    while (view->superview_)
        view = view->superview_;
    return const_cast<View*>(view);
}

// Appearance.

void View::setHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    applyVisibility();
    if (superview_) {
        superview_->setNeedsLayout();
        superview_->setNeedsUpdateConstraints();
        superview_->subviewHiddenChanged(this);
    }
    if (hidden && isFirstResponder())
        resignFirstResponder();
}

void View::applyVisibility() {
    // A parentless view must not become a top-level widget of its own; windows show
    // themselves.
    if (superview_)
        QWidget::setVisible(!hidden_);
    updateOverflowAround(*this);
}

void View::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    const double before = alpha_;
    alpha_ = alpha;
    if (!Animator::recordChange(this, Animator::Property::Alpha, shownAlpha_, alpha))
        showAlpha(alpha);
    (void)before;
}

void View::showAlpha(double alpha) {
    shownAlpha_ = alpha;
    applyLayerEffect();
    updateOverflow(*this);
}

void View::setBackgroundColor(const Color& color) {
    backgroundColor_ = color;
    if (!Animator::recordChange(this, Animator::Property::BackgroundColor,
                                QVariant::fromValue(shownBackgroundColor_.toQColor()),
                                QVariant::fromValue(color.toQColor())))
        showBackgroundColor(color);
}

void View::showBackgroundColor(const Color& color) {
    shownBackgroundColor_ = color;
    update();
    updateOverflow(*this);
}

void View::setCornerRadius(double radius) {
    cornerRadius_ = std::max(0.0, radius);
    applyLayerEffect();
    update();
    updateOverflow(*this);
}

void View::setMaskedCorners(int corners) {
    maskedCorners_ = corners & AllCorners;
    applyLayerEffect();
    update();
}

void View::setBorderWidth(double width) {
    borderWidth_ = std::max(0.0, width);
    update();
    updateOverflow(*this);
}

void View::setBorderColor(const Color& color) {
    borderColor_ = color;
    update();
    updateOverflow(*this);
}

void View::setShadow(const Shadow& shadow) {
    shadow_ = shadow;
    if (superview_)
        superview_->update();
}

void View::setClipsToBounds(bool clips) {
    clipsToBounds_ = clips;
    applyLayerEffect();
    update();
    updateOverflowAround(*this);
}

void View::applyLayerEffect() {
    // Subviews of a widget never draw outside it (but see drawSubviewOverflow); a rounded
    // clip and a partial opacity apply to the subtree as a whole, through the layer effect.
    const bool roundedClip = clipsToBounds_ && cornerRadius_ > 0 && !size().isEmpty();
    if (!roundedClip && shownAlpha_ >= 1.0) {
        if (layerEffect_) {
            setGraphicsEffect(nullptr); // deletes the effect
            layerEffect_ = nullptr;
        }
        return;
    }
    if (!layerEffect_) {
        layerEffect_ = new LayerEffect(this);
        setGraphicsEffect(layerEffect_);
    }
    layerEffect_->setOpacity(shownAlpha_);
    layerEffect_->setClipPath(roundedClip ? outlinePath(QRectF(QPointF(0, 0), size()))
                                          : QPainterPath());
}

Color View::tintColor() const {
    for (const View* view = this; view; view = view->superview_)
        if (view->tintColor_)
            return *view->tintColor_;
    return Color::rgb255(0, 122, 255); // the platform's default blue
}

void View::setTintColor(const std::optional<Color>& color) {
    tintColor_ = color;
    update();
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
}

void View::setTransform(const QTransform& transform) {
    transform_ = transform;
    if (!Animator::recordChange(this, Animator::Property::Transform, QVariant(shownTransform_),
                                QVariant(transform)))
        showTransform(transform);
}

void View::showTransform(const QTransform& transform) {
    shownTransform_ = transform;
    update();
    updateOverflow(*this);
}

void View::removeAllAnimations() {
    Animator::cancelAll(this);
}

// Painting.

QPainterPath View::outlinePath(const QRectF& rect) const {
    QPainterPath path;
    const double radius = std::min({cornerRadius_, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (maskedCorners_ == AllCorners) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    auto r = [this, radius](Corner corner) { return (maskedCorners_ & corner) ? radius : 0.0; };
    const double tl = r(TopLeft), tr = r(TopRight), bl = r(BottomLeft), br = r(BottomRight);
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    if (tr > 0)
        path.arcTo(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr, 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    if (br > 0)
        path.arcTo(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    if (bl > 0)
        path.arcTo(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    if (tl > 0)
        path.arcTo(rect.left(), rect.top(), 2 * tl, 2 * tl, 180, -90);
    path.closeSubpath();
    return path;
}

void View::draw(QPainter&, const QRectF&) {}

void View::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), size()); // the widget's own area, whatever the scroll
    if (!shownTransform_.isIdentity()) {
        const QPointF centre = rect.center();
        painter.translate(centre);
        painter.setTransform(shownTransform_, true);
        painter.translate(-centre);
    }
    const QPainterPath outline = outlinePath(rect);
    if (shownBackgroundColor_.alpha() > 0)
        painter.fillPath(outline, shownBackgroundColor_.toQColor());
    painter.save();
    if (cornerRadius_ > 0 && clipsToBounds_)
        painter.setClipPath(outline);
    draw(painter, rect);
    painter.restore();
    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        const double half = borderWidth_ / 2;
        QPen pen(borderColor_.toQColor(), borderWidth_);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outlinePath(rect.adjusted(half, half, -half, -half)));
    }
    painter.resetTransform();
    paintSubviewShadows(painter);
}

void View::paintSubviewShadows(QPainter& painter) {
    // Shadows are drawn by the superview so that they can fall outside the view.
    for (View* subview : subviews_) {
        const Shadow& shadow = subview->shadow_;
        if (shadow.opacity <= 0 || subview->hidden_ || subview->shownAlpha_ <= 0)
            continue;
        QColor colour = shadow.color.toQColor();
        const QRectF geometry = QRectF(subview->geometry()).translated(shadow.offset);
        QPainterPath outline;
        if (shadow.path)
            outline.addRect(shadow.path->translated(geometry.topLeft()));
        else
            outline = subview->outlinePath(geometry);
        const int steps = std::max(1, int(std::ceil(shadow.radius)));
        for (int step = steps; step >= 1; --step) {
            colour.setAlphaF(float(shadow.opacity * subview->shownAlpha_ / (steps + 1)));
            QPainterPathStroker stroker;
            stroker.setWidth(2.0 * step * shadow.radius / steps);
            stroker.setJoinStyle(Qt::RoundJoin);
            painter.fillPath(stroker.createStroke(outline).united(outline), colour);
        }
        if (steps == 1 && shadow.radius <= 0) {
            colour.setAlphaF(float(shadow.opacity * subview->shownAlpha_));
            painter.fillPath(outline, colour);
        }
    }
}

void View::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
}

// Layout.

void View::layoutSubviews() {
    // Frames of constrained subviews come from the solver before this runs.
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    scheduleLayoutPass();
}

void View::setNeedsUpdateConstraints() {
    layoutIsland()->islandChanged_ = true;
    rootView()->constraintsDirty_ = true;
    scheduleLayoutPass();
}

View* View::layoutIsland() {
    View* view = this;
    while (view->superview_ && !view->translatesMask_)
        view = view->superview_;
    return view;
}

View* View::nearestCommonAncestor(View* first, View* second) {
    for (View* candidate = first; candidate; candidate = candidate->superview_)
        if (second->isDescendantOf(candidate))
            return candidate;
    return nullptr;
}

void View::scheduleLayoutPass() {
    View* root = rootView();
    if (root->layoutPassQueued_)
        return;
    root->layoutPassQueued_ = true;
    QMetaObject::invokeMethod(
        root,
        [guard = QPointer<View>(root)] {
            if (!guard)
                return;
            guard->layoutPassQueued_ = false;
            // A view that joined a tree since is laid out with that tree, from its root.
            if (guard->superview_) {
                guard->rootView()->scheduleLayoutPass();
                return;
            }
            // One taken out of its tree again before the pass came (a row replaced as soon as
            // it was made) with no frame of its own shows nothing: its constraints would only
            // fight its empty frame.
            if (!qobject_cast<Window*>(guard.data()) && guard->frame_.isEmpty())
                return;
            guard->runLayoutPass();
        },
        Qt::QueuedConnection);
}

void View::layoutIfNeeded() {
    rootView()->runLayoutPass();
}

void View::runLayoutPass() {
    for (int round = 0; round < maximumLayoutRounds; ++round) {
        if (constraintsDirty_) {
            constraintsDirty_ = false;
            LayoutEngine::solve(this);
        }
        const bool laidOut = layoutDirtyViews();
        if (!laidOut && !constraintsDirty_)
            return;
    }
}

bool View::layoutDirtyViews() {
    bool any = false;
    if (needsLayout_) {
        needsLayout_ = false;
        any = true;
        if (viewController_)
            viewController_->viewWillLayoutSubviews();
        layoutSubviews();
        if (viewController_)
            viewController_->viewDidLayoutSubviews();
    }
    for (View* subview : std::vector<View*>(subviews_)) {
        QPointer<View> guard(subview);
        if (guard && guard->superview_ == this)
            any = guard->layoutDirtyViews() || any;
    }
    return any;
}

QSizeF View::intrinsicContentSize() const {
    return QSizeF(noIntrinsicMetric, noIntrinsicMetric);
}

void View::invalidateIntrinsicContentSize() {
    setNeedsUpdateConstraints();
    if (superview_)
        superview_->setNeedsLayout();
}

QSizeF View::sizeThatFits(const QSizeF&) const {
    return size();
}

void View::sizeToFit() {
    setFrame(QRectF(frame_.topLeft(), sizeThatFits(size())));
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translates == translatesMask_)
        return;
    // Both the island the view leaves and the one it joins change.
    setNeedsUpdateConstraints();
    translatesMask_ = translates;
    setNeedsUpdateConstraints();
}

float View::contentHuggingPriority(LayoutAxis axis) const {
    return hugging_[int(axis)];
}

void View::setContentHuggingPriority(float priority, LayoutAxis axis) {
    hugging_[int(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

float View::contentCompressionResistancePriority(LayoutAxis axis) const {
    return compressionResistance_[int(axis)];
}

void View::setContentCompressionResistancePriority(float priority, LayoutAxis axis) {
    compressionResistance_[int(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

LayoutGuide* View::safeAreaLayoutGuide() {
    if (!safeAreaGuide_)
        safeAreaGuide_ = new LayoutGuide(this, [this] { return safeAreaInsets().inset(bounds()); });
    return safeAreaGuide_;
}

EdgeInsets View::safeAreaInsets() const {
    const Window* window = containingWindow();
    if (!window)
        return {};
    const EdgeInsets windowInsets = window->windowSafeAreaInsets();
    const QRectF inWindow = convertRectTo(bounds(), nullptr);
    const QRectF windowBounds = window->bounds();
    EdgeInsets insets;
    insets.top = std::max(0.0, windowInsets.top - inWindow.top());
    insets.left = std::max(0.0, windowInsets.left - inWindow.left());
    insets.bottom =
        std::max(0.0, inWindow.bottom() - (windowBounds.bottom() - windowInsets.bottom));
    insets.right = std::max(0.0, inWindow.right() - (windowBounds.right() - windowInsets.right));
    return insets;
}

// Touches.

View* View::hitTest(const QPointF& point) {
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point))
        return nullptr;
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        View* subview = *it;
        if (View* hit =
                subview->hitTest(point - subview->frame_.topLeft() + subview->boundsOrigin_))
            return hit;
    }
    return this;
}

bool View::pointInside(const QPointF& point) const {
    const EdgeInsets& grow = touchAreaExpansion_;
    return bounds().adjusted(-grow.left, -grow.top, grow.right, grow.bottom).contains(point);
}

void View::touchesBegan(const Touch& touch) {
    if (superview_)
        superview_->touchesBegan(touch);
}
void View::touchesMoved(const Touch& touch) {
    if (superview_)
        superview_->touchesMoved(touch);
}
void View::touchesEnded(const Touch& touch) {
    if (superview_)
        superview_->touchesEnded(touch);
}
void View::touchesCancelled(const Touch& touch) {
    if (superview_)
        superview_->touchesCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    if (View* previous = recognizer->view(); previous && previous != this)
        previous->removeGestureRecognizer(recognizer.get());
    gestureRecognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto& list = gestureRecognizers_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == recognizer) {
            (*it)->setView(nullptr);
            list.erase(it);
            return;
        }
    }
}

// First responder.

bool View::becomeFirstResponder() {
    return false;
}
bool View::resignFirstResponder() {
    return true;
}
bool View::isFirstResponder() const {
    return false;
}

bool View::endEditing() {
    if (isFirstResponder())
        return resignFirstResponder();
    for (View* subview : subviews_)
        if (subview->endEditing())
            return true;
    return false;
}

} // namespace ui
