#include "platform/ui/View.h"

#include "platform/ui/Animator.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerEffect.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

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

} // namespace

View::View(const QRectF& frame) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_frame = frame;
    showFrame(frame);
}

View::~View() {
    Animator::cancelAll(this);
    if (m_superview)
        detachFromSuperview();
    LayoutConstraint::removeConstraintsOf(this);
    for (const auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
    // Subviews are deleted by QWidget; make sure they don't reach back into this view.
    for (View* subview : m_subviews)
        subview->m_superview = nullptr;
}

// Geometry.

void View::setFrame(const QRectF& frame) {
    if (!applyFrame(frame))
        return;
    // Frames set from outside the solver feed it (as fixed frames of unconstrained views).
    rootView()->m_constraintsDirty = true;
    scheduleLayoutPass();
}

bool View::applyFrame(const QRectF& frame) {
    const QRectF before = m_frame;
    if (before == frame)
        return false;
    m_frame = frame;
    if (!Animator::recordChange(this, Animator::Property::Frame, m_shownFrame, frame))
        showFrame(frame);
    if (before.size() != frame.size()) {
        applyLayerEffect();
        setNeedsLayout();
        frameSizeChanged(before.size());
    }
    return true;
}

void View::setCenter(const QPointF& center) {
    QRectF frame = m_frame;
    frame.moveCenter(center);
    setFrame(frame);
}

void View::showFrame(const QRectF& frame) {
    m_shownFrame = frame;
    const QPointF shift = m_superview ? m_superview->m_boundsOrigin : QPointF();
    QWidget::setGeometry(pixelRect(frame.translated(-shift)));
}

void View::setBoundsOrigin(const QPointF& origin) {
    if (origin == m_boundsOrigin)
        return;
    m_boundsOrigin = origin;
    for (View* subview : m_subviews)
        subview->showFrame(subview->m_shownFrame);
}

QPointF View::originInRoot() const {
    QPointF origin;
    for (const View* view = this; view && view->m_superview; view = view->m_superview)
        origin += view->m_frame.topLeft() - view->m_boundsOrigin;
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
    insertSubview(view, int(m_subviews.size()));
}

void View::insertSubview(View* view, int index) {
    if (!view || view == this || isDescendantOf(view))
        return;
    attach(view, index);
}

void View::insertSubviewAbove(View* view, View* sibling) {
    const auto found = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (found == m_subviews.end()) {
        addSubview(view);
        return;
    }
    int index = int(found - m_subviews.begin()) + 1;
    if (view->m_superview == this) {
        const auto current = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (current - m_subviews.begin() < index)
            --index;
    }
    insertSubview(view, index);
}

void View::insertSubviewBelow(View* view, View* sibling) {
    const auto found = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    if (found == m_subviews.end()) {
        insertSubview(view, 0);
        return;
    }
    int index = int(found - m_subviews.begin());
    if (view->m_superview == this) {
        const auto current = std::find(m_subviews.begin(), m_subviews.end(), view);
        if (current - m_subviews.begin() < index)
            --index;
    }
    insertSubview(view, index);
}

void View::bringSubviewToFront(View* view) {
    if (view && view->m_superview == this)
        attach(view, int(m_subviews.size()) - 1);
}

void View::sendSubviewToBack(View* view) {
    if (view && view->m_superview == this)
        attach(view, 0);
}

void View::attach(View* view, int index) {
    Window* windowBefore = view->containingWindow();
    if (view->m_superview && view->m_superview != this)
        view->detachFromSuperview();
    auto& list = m_subviews;
    const auto existing = std::find(list.begin(), list.end(), view);
    if (existing != list.end())
        list.erase(existing);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, view);
    if (view->parentWidget() != this) {
        view->setParent(this);
        view->m_superview = this;
        view->showFrame(view->m_frame);
        view->applyVisibility();
    }
    // Qt stacks siblings by raise order: restack from the back.
    for (View* subview : list)
        subview->raise();
    view->m_superview = this;
    setNeedsLayout();
    setNeedsUpdateConstraints();
    view->setNeedsUpdateConstraints();
    view->didMoveToSuperview();
    if (windowBefore != view->containingWindow())
        view->notifyWindowChanged(windowBefore);
}

void View::removeFromSuperview() {
    if (!m_superview)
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
    View* superview = m_superview;
    auto& list = superview->m_subviews;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_superview = nullptr;
    superview->setNeedsLayout();
    superview->setNeedsUpdateConstraints();
    m_constraintsDirty = true;
}

void View::notifyWindowChanged(Window* before) {
    Window* now = containingWindow();
    if (before && before != now && isFirstResponder())
        resignFirstResponder();
    didMoveToWindow();
    for (View* subview : std::vector<View*>(m_subviews))
        subview->notifyWindowChanged(before);
}

bool View::isDescendantOf(const View* view) const {
    for (const View* current = this; current; current = current->m_superview)
        if (current == view)
            return true;
    return false;
}

Window* View::containingWindow() const {
    return dynamic_cast<Window*>(rootView());
}

View* View::rootView() const {
    const View* view = this;
    while (view->m_superview)
        view = view->m_superview;
    return const_cast<View*>(view);
}

// Appearance.

void View::setHidden(bool hidden) {
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    applyVisibility();
    if (m_superview) {
        m_superview->setNeedsLayout();
        m_superview->setNeedsUpdateConstraints();
        m_superview->subviewHiddenChanged(this);
    }
    if (hidden && isFirstResponder())
        resignFirstResponder();
}

void View::applyVisibility() {
    // A parentless view must not become a top-level widget of its own; windows show
    // themselves.
    if (m_superview)
        QWidget::setVisible(!m_hidden);
}

void View::setAlpha(double alpha) {
    alpha = std::clamp(alpha, 0.0, 1.0);
    const double before = m_alpha;
    m_alpha = alpha;
    if (!Animator::recordChange(this, Animator::Property::Alpha, m_shownAlpha, alpha))
        showAlpha(alpha);
    (void)before;
}

void View::showAlpha(double alpha) {
    m_shownAlpha = alpha;
    applyLayerEffect();
}

void View::setBackgroundColor(const Color& color) {
    m_backgroundColor = color;
    if (!Animator::recordChange(this, Animator::Property::BackgroundColor,
                                QVariant::fromValue(m_shownBackgroundColor.toQColor()),
                                QVariant::fromValue(color.toQColor())))
        showBackgroundColor(color);
}

void View::showBackgroundColor(const Color& color) {
    m_shownBackgroundColor = color;
    update();
}

void View::setCornerRadius(double radius) {
    m_cornerRadius = std::max(0.0, radius);
    applyLayerEffect();
    update();
}

void View::setMaskedCorners(int corners) {
    m_maskedCorners = corners & AllCorners;
    applyLayerEffect();
    update();
}

void View::setBorderWidth(double width) {
    m_borderWidth = std::max(0.0, width);
    update();
}

void View::setBorderColor(const Color& color) {
    m_borderColor = color;
    update();
}

void View::setShadow(const Shadow& shadow) {
    m_shadow = shadow;
    if (m_superview)
        m_superview->update();
}

void View::setClipsToBounds(bool clips) {
    m_clipsToBounds = clips;
    applyLayerEffect();
    update();
}

void View::applyLayerEffect() {
    // Subviews of a widget never draw outside it; a rounded clip and a partial opacity apply
    // to the subtree as a whole, through the layer effect.
    const bool roundedClip = m_clipsToBounds && m_cornerRadius > 0 && !size().isEmpty();
    if (!roundedClip && m_shownAlpha >= 1.0) {
        if (m_layerEffect) {
            setGraphicsEffect(nullptr); // deletes the effect
            m_layerEffect = nullptr;
        }
        return;
    }
    if (!m_layerEffect) {
        m_layerEffect = new LayerEffect(this);
        setGraphicsEffect(m_layerEffect);
    }
    m_layerEffect->setOpacity(m_shownAlpha);
    m_layerEffect->setClipPath(roundedClip ? outlinePath(QRectF(QPointF(0, 0), size()))
                                           : QPainterPath());
}

Color View::tintColor() const {
    for (const View* view = this; view; view = view->m_superview)
        if (view->m_tintColor)
            return *view->m_tintColor;
    return Color::rgb255(0, 122, 255); // the platform's default blue
}

void View::setTintColor(const std::optional<Color>& color) {
    m_tintColor = color;
    update();
    for (QWidget* child : findChildren<QWidget*>())
        child->update();
}

void View::setTransform(const QTransform& transform) {
    m_transform = transform;
    if (!Animator::recordChange(this, Animator::Property::Transform, QVariant(m_shownTransform),
                                QVariant(transform)))
        showTransform(transform);
}

void View::showTransform(const QTransform& transform) {
    m_shownTransform = transform;
    update();
}

void View::removeAllAnimations() {
    Animator::cancelAll(this);
}

// Painting.

QPainterPath View::outlinePath(const QRectF& rect) const {
    QPainterPath path;
    const double radius = std::min({m_cornerRadius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (m_maskedCorners == AllCorners) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    auto r = [this, radius](Corner corner) { return (m_maskedCorners & corner) ? radius : 0.0; };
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
    if (!m_shownTransform.isIdentity()) {
        const QPointF centre = rect.center();
        painter.translate(centre);
        painter.setTransform(m_shownTransform, true);
        painter.translate(-centre);
    }
    const QPainterPath outline = outlinePath(rect);
    if (m_shownBackgroundColor.alpha() > 0)
        painter.fillPath(outline, m_shownBackgroundColor.toQColor());
    painter.save();
    if (m_cornerRadius > 0 && m_clipsToBounds)
        painter.setClipPath(outline);
    draw(painter, rect);
    painter.restore();
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        const double half = m_borderWidth / 2;
        QPen pen(m_borderColor.toQColor(), m_borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outlinePath(rect.adjusted(half, half, -half, -half)));
    }
    painter.resetTransform();
    paintSubviewShadows(painter);
}

void View::paintSubviewShadows(QPainter& painter) {
    // Shadows are drawn by the superview so that they can fall outside the view.
    for (View* subview : m_subviews) {
        const Shadow& shadow = subview->m_shadow;
        if (shadow.opacity <= 0 || subview->m_hidden || subview->m_shownAlpha <= 0)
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
            colour.setAlphaF(float(shadow.opacity * subview->m_shownAlpha / (steps + 1)));
            QPainterPathStroker stroker;
            stroker.setWidth(2.0 * step * shadow.radius / steps);
            stroker.setJoinStyle(Qt::RoundJoin);
            painter.fillPath(stroker.createStroke(outline).united(outline), colour);
        }
        if (steps == 1 && shadow.radius <= 0) {
            colour.setAlphaF(float(shadow.opacity * subview->m_shownAlpha));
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
    m_needsLayout = true;
    scheduleLayoutPass();
}

void View::setNeedsUpdateConstraints() {
    rootView()->m_constraintsDirty = true;
    scheduleLayoutPass();
}

void View::scheduleLayoutPass() {
    View* root = rootView();
    if (root->m_layoutPassQueued)
        return;
    root->m_layoutPassQueued = true;
    QMetaObject::invokeMethod(
        root,
        [guard = QPointer<View>(root)] {
            if (guard) {
                guard->m_layoutPassQueued = false;
                guard->runLayoutPass();
            }
        },
        Qt::QueuedConnection);
}

void View::layoutIfNeeded() {
    rootView()->runLayoutPass();
}

void View::runLayoutPass() {
    for (int round = 0; round < maximumLayoutRounds; ++round) {
        if (m_constraintsDirty) {
            m_constraintsDirty = false;
            LayoutEngine::solve(this);
        }
        const bool laidOut = layoutDirtyViews();
        if (!laidOut && !m_constraintsDirty)
            return;
    }
}

bool View::layoutDirtyViews() {
    bool any = false;
    if (m_needsLayout) {
        m_needsLayout = false;
        any = true;
        if (m_viewController)
            m_viewController->viewWillLayoutSubviews();
        layoutSubviews();
        if (m_viewController)
            m_viewController->viewDidLayoutSubviews();
    }
    for (View* subview : std::vector<View*>(m_subviews)) {
        QPointer<View> guard(subview);
        if (guard && guard->m_superview == this)
            any = guard->layoutDirtyViews() || any;
    }
    return any;
}

QSizeF View::intrinsicContentSize() const {
    return QSizeF(noIntrinsicMetric, noIntrinsicMetric);
}

void View::invalidateIntrinsicContentSize() {
    setNeedsUpdateConstraints();
    if (m_superview)
        m_superview->setNeedsLayout();
}

QSizeF View::sizeThatFits(const QSizeF&) const {
    return size();
}

void View::sizeToFit() {
    setFrame(QRectF(m_frame.topLeft(), sizeThatFits(size())));
}

void View::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translates == m_translatesMask)
        return;
    m_translatesMask = translates;
    setNeedsUpdateConstraints();
}

float View::contentHuggingPriority(LayoutAxis axis) const {
    return m_hugging[int(axis)];
}

void View::setContentHuggingPriority(float priority, LayoutAxis axis) {
    m_hugging[int(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

float View::contentCompressionResistancePriority(LayoutAxis axis) const {
    return m_compressionResistance[int(axis)];
}

void View::setContentCompressionResistancePriority(float priority, LayoutAxis axis) {
    m_compressionResistance[int(axis)] = std::clamp(priority, 1.0f, 1000.0f);
    setNeedsUpdateConstraints();
}

LayoutGuide* View::safeAreaLayoutGuide() {
    if (!m_safeAreaGuide)
        m_safeAreaGuide =
            new LayoutGuide(this, [this] { return safeAreaInsets().inset(bounds()); });
    return m_safeAreaGuide;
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
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01 || !pointInside(point))
        return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        View* subview = *it;
        if (View* hit =
                subview->hitTest(point - subview->m_frame.topLeft() + subview->m_boundsOrigin))
            return hit;
    }
    return this;
}

bool View::pointInside(const QPointF& point) const {
    const EdgeInsets& grow = m_touchAreaExpansion;
    return bounds().adjusted(-grow.left, -grow.top, grow.right, grow.bottom).contains(point);
}

void View::touchesBegan(const Touch& touch) {
    if (m_superview)
        m_superview->touchesBegan(touch);
}
void View::touchesMoved(const Touch& touch) {
    if (m_superview)
        m_superview->touchesMoved(touch);
}
void View::touchesEnded(const Touch& touch) {
    if (m_superview)
        m_superview->touchesEnded(touch);
}
void View::touchesCancelled(const Touch& touch) {
    if (m_superview)
        m_superview->touchesCancelled(touch);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    if (View* previous = recognizer->view(); previous && previous != this)
        previous->removeGestureRecognizer(recognizer.get());
    m_gestureRecognizers.push_back(recognizer);
    recognizer->setView(this);
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
    auto& list = m_gestureRecognizers;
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
    for (View* subview : m_subviews)
        if (subview->endEditing())
            return true;
    return false;
}

} // namespace ui
