#include "platform/ui/Application.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <QDesktopServices>
#include <QTimer>

namespace ui {

Application& Application::shared() {
    static Application* application = new Application();
    return *application;
}

Application::Application() {
    m_opener = [](const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); };
    Keyboard::shared(); // starts watching text inputs
}

void Application::setApplicationState(State state) {
    while (m_state != state) {
        // The platform passes through inactive between active and background.
        if (m_state == State::Active) {
            post(willResignActiveNotification);
            m_state = State::Inactive;
        } else if (m_state == State::Inactive && state == State::Background) {
            m_state = State::Background;
            post(didEnterBackgroundNotification);
        } else if (m_state == State::Background) {
            post(willEnterForegroundNotification);
            m_state = State::Inactive;
        } else { // inactive to active
            m_state = State::Active;
            post(didBecomeActiveNotification);
        }
    }
}

QRectF Application::statusBarFrame() const {
    const double width = m_keyWindow ? m_keyWindow->bounds().width() : 375;
    return QRectF(0, 0, width, 0);
}

void Application::openURL(const QUrl& url, const std::function<void(bool)>& completion) {
    const bool opened = m_opener ? m_opener(url) : false;
    if (completion)
        QTimer::singleShot(0, this, [completion, opened] { completion(opened); });
}

Application::ObserverToken
Application::addObserver(const QString& name,
                         std::function<void(const QString&, const QVariantMap&)> block) {
    m_observers.push_back(Observer{++m_lastToken, name, std::move(block)});
    return m_lastToken;
}

void Application::removeObserver(ObserverToken token) {
    std::erase_if(m_observers,
                  [token](const Observer& observer) { return observer.token == token; });
}

void Application::post(const QString& name, const QVariantMap& userInfo) {
    foundation::NotificationCenter::defaultCenter().post(name, this, userInfo);
    // Observers may come and go while a notification is delivered.
    const std::vector<Observer> observers = m_observers;
    for (const Observer& observer : observers) {
        const bool stillRegistered =
            std::any_of(m_observers.begin(), m_observers.end(),
                        [&](const Observer& current) { return current.token == observer.token; });
        if (stillRegistered && (observer.name.isEmpty() || observer.name == name))
            observer.block(name, userInfo);
    }
}

void Application::registerWindow(Window* window) {
    m_windows.push_back(window);
}

void Application::unregisterWindow(Window* window) {
    std::erase(m_windows, window);
    if (m_keyWindow == window)
        m_keyWindow = m_windows.empty() ? nullptr : m_windows.back();
}

void Application::setKeyWindow(Window* window) {
    m_keyWindow = window;
}

void Application::windowStateChanged(Window* window) {
    if (window != m_keyWindow)
        return;
    if (!window->isVisible() || window->isMinimized())
        setApplicationState(State::Background);
    else if (window->isActiveWindow())
        setApplicationState(State::Active);
    else
        setApplicationState(State::Inactive);
}

} // namespace ui
