/*
 * Holds the application's state, windows and observers, and turns changes of the key window into
 * state steps with notifications. Windows register themselves and report through
 * windowStateChanged, which picks a target state; setApplicationState walks there and calls post
 * for each step. post delivers to the foundation's centre first, then to the observers registered
 * here.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DesktopHandOff.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <QTimer>

namespace ui {

Application& Application::shared() {
    // Never deleted, so it stays usable while other statics are destroyed.
    static Application* application = new Application();
    return *application;
}

Application::Application() {
    opener_ = &DesktopHandOff::open;
    Keyboard::shared(); // starts watching text inputs
}

void Application::setApplicationState(State state) {
    // One step per turn: active to background posts willResignActive, then didEnterBackground. The
    // "will" notifications go out before the state changes and the "did" ones after it, so
    // observers read the matching state.
    while (state_ != state) {
        // The platform passes through inactive between active and background.
        if (state_ == State::Active) {
            post(willResignActiveNotification);
            state_ = State::Inactive;
        } else if (state_ == State::Inactive && state == State::Background) {
            state_ = State::Background;
            post(didEnterBackgroundNotification);
        } else if (state_ == State::Background) {
            post(willEnterForegroundNotification);
            state_ = State::Inactive;
        } else { // inactive to active
            state_ = State::Active;
            post(didBecomeActiveNotification);
        }
    }
}

QRectF Application::statusBarFrame() const {
    const double width = keyWindow_ ? keyWindow_->bounds().width() : 375;
    return QRectF(0, 0, width, 0);
}

void Application::openURL(const QUrl& url, const std::function<void(bool)>& completion) {
    const bool opened = open(url);
    // Deferred to a later turn of the loop, so the caller's code after openURL runs before the
    // completion.
    if (completion)
        QTimer::singleShot(0, this, [completion, opened] { completion(opened); });
}

Application::ObserverToken
Application::addObserver(const QString& name,
                         std::function<void(const QString&, const QVariantMap&)> block) {
    observers_.push_back(Observer{++lastToken_, name, std::move(block)});
    return lastToken_;
}

void Application::removeObserver(ObserverToken token) {
    std::erase_if(observers_,
                  [token](const Observer& observer) { return observer.token == token; });
}

void Application::post(const QString& name, const QVariantMap& userInfo) {
    foundation::NotificationCenter::defaultCenter().post(name, this, userInfo);
    // Observers may come and go while a notification is delivered.
    const std::vector<Observer> observers = observers_;
    // The loop walks a copy but checks the live list: an observer removed by an earlier block is
    // skipped, and one added meanwhile waits for the next post. An empty name receives everything.
    for (const Observer& observer : observers) {
        const bool stillRegistered =
            std::any_of(observers_.begin(), observers_.end(),
                        [&](const Observer& current) { return current.token == observer.token; });
        if (stillRegistered && (observer.name.isEmpty() || observer.name == name))
            observer.block(name, userInfo);
    }
}

void Application::registerWindow(Window* window) {
    windows_.push_back(window);
}

void Application::unregisterWindow(Window* window) {
    // Erased first, so that the fallback to the latest registered window cannot pick the one going
    // away.
    std::erase(windows_, window);
    if (keyWindow_ == window)
        keyWindow_ = windows_.empty() ? nullptr : windows_.back();
}

void Application::setKeyWindow(Window* window) {
    keyWindow_ = window;
}

void Application::windowStateChanged(Window* window) {
    if (window != keyWindow_)
        return;
    if (!window->isVisible() || window->isMinimized())
        setApplicationState(State::Background);
    else if (window->isActiveWindow())
        setApplicationState(State::Active);
    else
        setApplicationState(State::Inactive);
}

} // namespace ui
