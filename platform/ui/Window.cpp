#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace ui {

Window::Window(const QSizeF& size) : View(QRectF(QPointF(0, 0), size)) {
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setBackgroundColor(Color::black());
    setFixedSize(QSize(qRound(size.width()), qRound(size.height())));
    Application::shared().registerWindow(this);
    qApp->installEventFilter(this);
}

Window::~Window() {
    qApp->removeEventFilter(this);
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->removeFromSuperview();
    Application::shared().unregisterWindow(this);
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(this);
    const bool wasVisible = isVisible();
    show();
    activateWindow();
    layoutIfNeeded();
    if (!wasVisible && m_rootViewController) {
        m_rootViewController->beginAppearanceTransition(true, false);
        m_rootViewController->endAppearanceTransition();
    }
    Application::shared().windowStateChanged(this);
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow() == this;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == m_rootViewController)
        return;
    const bool visible = isVisible();
    std::shared_ptr<ViewController> previous = std::move(m_rootViewController);
    if (previous && visible)
        previous->beginAppearanceTransition(false, false);
    if (previous && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    m_rootViewController = std::move(controller);
    if (m_rootViewController) {
        View* view = m_rootViewController->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
        if (visible)
            m_rootViewController->beginAppearanceTransition(true, false);
    }
    if (previous && visible)
        previous->endAppearanceTransition();
    if (m_rootViewController && visible)
        m_rootViewController->endAppearanceTransition();
    setNeedsLayout();
}

void Window::setWindowSafeAreaInsets(const EdgeInsets& insets) {
    m_safeAreaInsets = insets;
    setNeedsUpdateConstraints();
}

void Window::layoutSubviews() {
    if (m_rootViewController && m_rootViewController->isViewLoaded())
        m_rootViewController->view()->setFrame(bounds());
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

bool Window::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != this)
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->source() != Qt::MouseEventNotSynthesized && m_tracking &&
            type != QEvent::MouseButtonRelease)
            return false;
        const QPointF point = receiver->mapTo(this, mouse->position());
        const QEvent::Type pointer =
            type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type;
        if (type == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton) && !m_tracking)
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
        const QPointF point = receiver->mapTo(this, touch->points().first().position());
        const QEvent::Type pointer = type == QEvent::TouchBegin    ? QEvent::MouseButtonPress
                                     : type == QEvent::TouchUpdate ? QEvent::MouseMove
                                                                   : QEvent::MouseButtonRelease;
        const Touch current{point, qint64(touch->timestamp())};
        if (type == QEvent::TouchCancel && m_tracking) {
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

bool Window::dispatchPointer(QWidget* receiver, QEvent::Type type, const Touch& touch) {
    if (type == QEvent::MouseButtonPress) {
        if (m_tracking)
            endTouch(touch, true);
        View* hit = hitTest(touch.locationInWindow);
        // Text inputs take the real mouse events for caret and selection.
        m_passingToNative = hit && hit->wantsNativeMouseEvents() && receiver != this &&
                            receiver != hit && hit->isAncestorOf(receiver);
        if (hit && hit->wantsNativeMouseEvents() && !m_passingToNative)
            hit->becomeFirstResponder();
        beginTouch(touch);
        return !m_passingToNative;
    }
    if (!m_tracking)
        return false;
    if (type == QEvent::MouseMove)
        moveTouch(touch);
    else
        endTouch(touch, false);
    return !m_passingToNative;
}

void Window::beginTouch(const Touch& touch) {
    m_tracking = true;
    m_touchCancelledInView = false;
    m_touchView = hitTest(touch.locationInWindow);
    m_recognizers.clear();
    if (!m_touchView)
        return;
    const bool hitIsControl = qobject_cast<Control*>(m_touchView.data()) != nullptr;
    for (View* view = m_touchView; view; view = view->superview()) {
        for (const auto& recognizer : view->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            if (hitIsControl && view != m_touchView &&
                dynamic_cast<TapGestureRecognizer*>(recognizer.get()))
                continue;
            recognizer->reset();
            m_recognizers.push_back(recognizer);
        }
    }
    for (const auto& recognizer : m_recognizers)
        recognizer->touchBegan(touch);
    resolveRecognizers(touch);
    if (m_touchView && !m_touchCancelledInView && !m_passingToNative)
        m_touchView->touchesBegan(touch);
}

void Window::moveTouch(const Touch& touch) {
    for (const auto& recognizer : std::vector(m_recognizers))
        if (recognizer->state() != GestureRecognizer::State::Failed)
            recognizer->touchMoved(touch);
    resolveRecognizers(touch);
    if (m_touchView && !m_touchCancelledInView && !m_passingToNative)
        m_touchView->touchesMoved(touch);
}

void Window::endTouch(const Touch& touch, bool cancelled) {
    for (const auto& recognizer : std::vector(m_recognizers)) {
        if (recognizer->state() == GestureRecognizer::State::Failed)
            continue;
        if (cancelled)
            recognizer->touchCancelled(touch);
        else
            recognizer->touchEnded(touch);
    }
    if (!cancelled)
        resolveRecognizers(touch);
    if (m_touchView && !m_touchCancelledInView && !m_passingToNative) {
        if (cancelled)
            m_touchView->touchesCancelled(touch);
        else
            m_touchView->touchesEnded(touch);
    }
    m_tracking = false;
    m_touchView = nullptr;
    m_recognizers.clear();
}

void Window::resolveRecognizers(const Touch& touch) {
    for (const auto& winner : std::vector(m_recognizers)) {
        if (!winner->hasRecognized())
            continue;
        for (const auto& other : std::vector(m_recognizers)) {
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
        if (winner->cancelsTouchesInView() && !m_touchCancelledInView && m_touchView) {
            m_touchCancelledInView = true;
            if (!m_passingToNative)
                m_touchView->touchesCancelled(touch);
        }
        break;
    }
}

} // namespace ui
