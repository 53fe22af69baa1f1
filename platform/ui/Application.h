// The running app as the screens see it: its windows and key window, its state (active,
// inactive, background) with the platform's notifications, opening URLs, the icon badge and
// the status bar's frame.
//
// State follows the key window: shown and focused is active, unfocused is inactive,
// minimised or hidden is background. Each change posts, in the platform's order,
// "willResignActive", "didEnterBackground", "willEnterForeground" and "didBecomeActive".
// Keyboard notifications are posted when a text input gains or loses focus (see Keyboard).
// Notifications go to the foundation's default notification centre (sender: this object)
// and to observers registered here.
#pragma once

#include <QObject>
#include <QRectF>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace ui {

class Window;

class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    // Notification names.
    static inline const QString didBecomeActiveNotification =
        QStringLiteral("UIApplicationDidBecomeActiveNotification");
    static inline const QString willResignActiveNotification =
        QStringLiteral("UIApplicationWillResignActiveNotification");
    static inline const QString didEnterBackgroundNotification =
        QStringLiteral("UIApplicationDidEnterBackgroundNotification");
    static inline const QString willEnterForegroundNotification =
        QStringLiteral("UIApplicationWillEnterForegroundNotification");

    static Application& shared();

    State applicationState() const { return m_state; }
    /// Moves to `state`, posting the notifications of every step on the way.
    void setApplicationState(State state);

    const std::vector<Window*>& windows() const { return m_windows; }
    Window* keyWindow() const { return m_keyWindow; }
    /// The status bar's frame in screen points; this desktop shows no status bar, so it is
    /// a zero-height strip along the top of the key window.
    QRectF statusBarFrame() const;

    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(int number) { m_badgeNumber = number; }

    /// Opens `url` with the desktop (or the opener a test installed); `completion` gets
    /// whether it opened.
    void openURL(const QUrl& url, const std::function<void(bool)>& completion = {});
    void setURLOpener(std::function<bool(const QUrl&)> opener) { m_opener = std::move(opener); }

    using ObserverToken = quint64;
    /// Notifications of this layer (application state, keyboard). `object` is the sender.
    ObserverToken addObserver(const QString& name,
                              std::function<void(const QString&, const QVariantMap&)> block);
    void removeObserver(ObserverToken token);
    void post(const QString& name, const QVariantMap& userInfo = {});

private:
    friend class Window;
    Application();
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);
    void setKeyWindow(Window* window);
    void windowStateChanged(Window* window);

    State m_state = State::Inactive;
    std::vector<Window*> m_windows;
    Window* m_keyWindow = nullptr;
    int m_badgeNumber = 0;
    std::function<bool(const QUrl&)> m_opener;
    struct Observer {
        ObserverToken token;
        QString name;
        std::function<void(const QString&, const QVariantMap&)> block;
    };
    std::vector<Observer> m_observers;
    ObserverToken m_lastToken = 0;
};

} // namespace ui
