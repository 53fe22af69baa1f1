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

    State applicationState() const { return state_; }
    /// Moves to `state`, posting the notifications of every step on the way.
    void setApplicationState(State state);

    const std::vector<Window*>& windows() const { return windows_; }
    Window* keyWindow() const { return keyWindow_; }
    /// The status bar's frame in screen points; this desktop shows no status bar, so it is
    /// a zero-height strip along the top of the key window.
    QRectF statusBarFrame() const;

    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    /// Opens `url` with the desktop (or the opener a test installed); `completion` gets
    /// whether it opened.
    void openURL(const QUrl& url, const std::function<void(bool)>& completion = {});
    /// The same, at once: whether the desktop took `url` (false when it has no program for
    /// it, a mail program or a browser).
    bool open(const QUrl& url) { return opener_ && opener_(url); }
    void setURLOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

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

    State state_ = State::Inactive;
    std::vector<Window*> windows_;
    Window* keyWindow_ = nullptr;
    int badgeNumber_ = 0;
    std::function<bool(const QUrl&)> opener_;
    struct Observer {
        ObserverToken token;
        QString name;
        std::function<void(const QString&, const QVariantMap&)> block;
    };
    std::vector<Observer> observers_;
    ObserverToken lastToken_ = 0;
};

} // namespace ui
