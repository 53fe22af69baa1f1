#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTouchEvent>
#include <utility>

namespace ui {

Window::Window(const QSizeF& size)
    : View(QRectF(QPointF(0, 0), size)), keyboardFocus_(std::make_unique<KeyboardFocus>(*this)) {
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setBackgroundColor(Color::black());
    setFixedSize(QSize(qRound(size.width()), qRound(size.height())));
    Application::shared().registerWindow(this);
    qApp->installEventFilter(this);
}

Window::~Window() {
    qApp->removeEventFilter(this);
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    Application::shared().unregisterWindow(this);
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(this);
    const bool wasVisible = isVisible();
    show();
    activateWindow();
    layoutIfNeeded();
    if (!wasVisible && rootViewController_) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
    }
    Application::shared().windowStateChanged(this);
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow() == this;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_)
        return;
    const bool visible = isVisible();
    std::shared_ptr<ViewController> previous = std::move(rootViewController_);
    if (previous && visible)
        previous->beginAppearanceTransition(false, false);
    if (previous && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_) {
        View* view = rootViewController_->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
        if (visible)
            rootViewController_->beginAppearanceTransition(true, false);
    }
    if (previous && visible)
        previous->endAppearanceTransition();
    if (rootViewController_ && visible)
        rootViewController_->endAppearanceTransition();
    setNeedsLayout();
}

void Window::setWindowSafeAreaInsets(const EdgeInsets& insets) {
    safeAreaInsets_ = insets;
    setNeedsUpdateConstraints();
}

void Window::layoutSubviews() {
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->setFrame(bounds());
}

QImage Window::snapshot(double scale) {
    layoutIfNeeded();
    if (scale <= 0)
        return grab().toImage();
    QImage image((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    render(&image);
    return image;
}

bool Window::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide: {
        const bool handled = View::event(event);
        Application::shared().windowStateChanged(this);
        return handled;
    }
    default:
        return View::event(event);
    }
}

void Window::keyPressEvent(QKeyEvent* event) {
    const bool fromTextInput = std::exchange(returnFromTextInput_, false);
    if (KeyboardNavigation::keyPressed(*this, *event, fromTextInput))
        event->accept();
    else
        View::keyPressEvent(event);
}

// Every object of the application passes this filter, the web engine's scene items too, whose
// classes the sanitizer cannot see as QObjects; calls on them are sound, so its type check is
// left out here.
__attribute__((no_sanitize("vptr"))) bool Window::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* receiver = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (!receiver || receiver->window() != this)
        return false;
    switch (type) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Content that keeps the keys (a web page) has them before the window, all but those
        // that leave the screen: they leave it wherever the focus is.
        if (KeyboardNavigation::keyboardKeeper(*receiver))
            return KeyboardNavigation::leavesScreen(*this, *key) &&
                   KeyboardNavigation::keyPressed(*this, *key);
        // A text input's Return is its own; the window hears it after the input (which may have
        // given up its focus meanwhile) only for the front screen's default.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QTextEdit*>(receiver)))
            returnFromTextInput_ = true;
        // Before the receiver: Qt's own Tab handling would look for widgets that take the
        // focus by Tab, which no view of this window is.
        return KeyboardNavigation::tabPressed(*this, *receiver, *key);
    }
    case QEvent::KeyRelease:
        returnFromTextInput_ = false;
        return false;
    case QEvent::FocusIn:
        // The keys went into such content (a click, or the page taking them itself): the
        // window's focus is there, and its ring goes from the control that no longer has them.
        if (View* keeper = KeyboardNavigation::keyboardKeeper(*receiver))
            keyboardFocus_->keysTakenBy(*keeper);
        return false;
    case QEvent::MouseButtonPress:
        keyboardFocus_->pointerPressed();
        [[fallthrough]];
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->source() != Qt::MouseEventNotSynthesized && tracking_ &&
            type != QEvent::MouseButtonRelease)
            return false;
        const QPointF point = receiver->mapTo(this, mouse->position());
        const QEvent::Type pointer =
            type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type;
        if (type == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton) && !tracking_)
            return false;
        // The event's own time, not the clock's when it is handled: velocities stay true when
        // events queue up, and tests set the time they mean.
        return dispatchPointer(receiver, pointer, Touch{point, qint64(mouse->timestamp())});
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return false;
        if (pinchTouches(*receiver, *touch)) {
            event->accept();
            return true;
        }
        const QPointF point = receiver->mapTo(this, touch->points().first().position());
        const QEvent::Type pointer = type == QEvent::TouchBegin    ? QEvent::MouseButtonPress
                                     : type == QEvent::TouchUpdate ? QEvent::MouseMove
                                                                   : QEvent::MouseButtonRelease;
        const Touch current{point, qint64(touch->timestamp())};
        if (type == QEvent::TouchCancel && tracking_) {
            endTouch(current, true);
            return true;
        }
        dispatchPointer(receiver, pointer, current);
        event->accept();
        return true;
    }
    default:
        return false;
    }
}

bool Window::pinchTouches(const QWidget& receiver, const QTouchEvent& event) {
    // A finger that lands on another widget than the first comes in an event of its own, so the
    // window keeps every finger's place.
    const bool cancelled = event.type() == QEvent::TouchCancel;
    for (const QEventPoint& point : event.points()) {
        if (point.state() == QEventPoint::Released)
            fingers_.erase(point.id());
        else if (point.state() != QEventPoint::Stationary || !fingers_.contains(point.id()))
            fingers_[point.id()] = receiver.mapTo(this, point.position());
    }
    if (cancelled)
        fingers_.clear();
    const auto time = qint64(event.timestamp());
    if (fingers_.size() < 2) {
        if (const std::shared_ptr<PinchGestureRecognizer> pinch = std::exchange(pinch_, nullptr)) {
            if (cancelled)
                pinch->touchCancelled(Touch{pinch->location(nullptr), time});
            else
                pinch->fingersLifted(time);
        }
        // A finger left over from a pinch moves nothing until all are up: it would jump.
        const bool wasPinching = severalFingers_;
        if (fingers_.empty())
            severalFingers_ = false;
        return wasPinching;
    }
    const QPointF first = fingers_.begin()->second;
    const QPointF second = std::next(fingers_.begin())->second;
    if (pinch_) {
        pinch_->fingersMoved(first, second, time);
        return true;
    }
    // Where no view pinches, the first finger goes on alone, as a single pointer.
    std::shared_ptr<PinchGestureRecognizer> pinch;
    for (View* view = hitTest((first + second) / 2); view && !pinch; view = view->superview())
        for (const auto& recognizer : view->gestureRecognizers())
            if (auto candidate = std::dynamic_pointer_cast<PinchGestureRecognizer>(recognizer);
                candidate && candidate->isEnabled())
                pinch = candidate;
    if (!pinch)
        return severalFingers_;
    // The touch of the finger that came first ends as cancelled: no tap, no drag to finish.
    if (tracking_)
        endTouch(Touch{first, time}, true);
    severalFingers_ = true;
    pinch_ = pinch;
    pinch_->reset();
    pinch_->fingersBegan(first, second, time);
    return true;
}

bool Window::dispatchPointer(QWidget* receiver, QEvent::Type type, const Touch& touch) {
    if (type == QEvent::MouseButtonPress) {
        if (tracking_)
            endTouch(touch, true);
        View* hit = hitTest(touch.locationInWindow);
        // Text inputs take the real mouse events for caret and selection.
        passingToNative_ = hit && hit->wantsNativeMouseEvents() && receiver != this &&
                           receiver != hit && hit->isAncestorOf(receiver);
        if (hit && hit->wantsNativeMouseEvents() && !passingToNative_)
            hit->becomeFirstResponder();
        beginTouch(touch);
        return !passingToNative_;
    }
    if (!tracking_)
        return false;
    if (type == QEvent::MouseMove)
        moveTouch(touch);
    else
        endTouch(touch, false);
    return !passingToNative_;
}

void Window::beginTouch(const Touch& touch) {
    tracking_ = true;
    touchCancelledInView_ = false;
    touchView_ = hitTest(touch.locationInWindow);
    recognizers_.clear();
    if (!touchView_)
        return;
    const bool hitIsControl = qobject_cast<Control*>(touchView_.data()) != nullptr;
    for (View* view = touchView_; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            if (hitIsControl && view != touchView_ &&
                dynamic_cast<TapGestureRecognizer*>(recognizer.get()))
                continue;
            recognizer->reset();
            recognizers_.push_back(recognizer);
        }
    }
    for (const auto& recognizer : recognizers_)
        recognizer->touchBegan(touch);
    resolveRecognizers(touch);
    if (touchView_ && !touchCancelledInView_ && !passingToNative_)
        touchView_->touchesBegan(touch);
}

void Window::moveTouch(const Touch& touch) {
    for (const auto& recognizer : std::vector(recognizers_))
        if (recognizer->state() != GestureRecognizer::State::Failed)
            recognizer->touchMoved(touch);
    resolveRecognizers(touch);
    if (touchView_ && !touchCancelledInView_ && !passingToNative_)
        touchView_->touchesMoved(touch);
}

void Window::endTouch(const Touch& touch, bool cancelled) {
    for (const auto& recognizer : std::vector(recognizers_)) {
        if (recognizer->state() == GestureRecognizer::State::Failed)
            continue;
        if (cancelled)
            recognizer->touchCancelled(touch);
        else
            recognizer->touchEnded(touch);
    }
    if (!cancelled)
        resolveRecognizers(touch);
    if (touchView_ && !touchCancelledInView_ && !passingToNative_) {
        if (cancelled)
            touchView_->touchesCancelled(touch);
        else
            touchView_->touchesEnded(touch);
    }
    tracking_ = false;
    touchView_ = nullptr;
    recognizers_.clear();
}

void Window::resolveRecognizers(const Touch& touch) {
    for (const auto& winner : std::vector(recognizers_)) {
        if (!winner->hasRecognized())
            continue;
        for (const auto& other : std::vector(recognizers_)) {
            if (other == winner || other->state() == GestureRecognizer::State::Failed ||
                other->hasRecognized())
                continue;
            const bool together = (winner->shouldRecognizeSimultaneously &&
                                   winner->shouldRecognizeSimultaneously(*other)) ||
                                  (other->shouldRecognizeSimultaneously &&
                                   other->shouldRecognizeSimultaneously(*winner));
            if (!together)
                other->fail();
        }
        if (winner->cancelsTouchesInView() && !touchCancelledInView_ && touchView_) {
            touchCancelledInView_ = true;
            if (!passingToNative_)
                touchView_->touchesCancelled(touch);
        }
        break;
    }
}

} // namespace ui
