// Whether the internet can be reached now, and a callback when that changes.
//
// Built on Qt's network-information backends (NetworkManager, GLib). When no backend loads,
// or the backend cannot tell, the device counts as online: requests then fail on their own if
// it is not, and the app never claims to be offline without evidence.
#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QPointer>
#include <functional>

namespace net {

class Reachability {
public:
    enum class Status { notReachable = 0, reachableViaWiFi = 1, reachableViaWWAN = 2 };
    /// Posted on the default notification centre when the status of a running notifier
    /// changes; the object is the Reachability, the user info holds "status" (the Status).
    static constexpr const char* changedNotification = "ReachabilityChangedNotification";
    using ChangeHandler = std::function<void(Status)>;

    /// The status the platform reports now.
    static Status currentStatus();
    static bool isReachable() { return currentStatus() != Status::notReachable; }
    /// How a reachability and a transport medium of Qt's backends read as a status.
    static Status statusFor(QNetworkInformation::Reachability reachability,
                            QNetworkInformation::TransportMedium medium);

    Reachability() = default;
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    Status status() const { return currentStatus(); }
    /// Calls `handler` on the main thread each time the status changes while the notifier runs
    /// (before the notification is posted).
    void setChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }
    /// Starts watching; returns whether a backend can report changes.
    bool startNotifier();
    void stopNotifier();
    bool isNotifierRunning() const { return watcher_ != nullptr; }

private:
    static QNetworkInformation* information();
    void reportIfChanged();

    ChangeHandler handler_;
    QObject* watcher_ = nullptr;
    Status lastStatus_ = Status::reachableViaWiFi;
};

} // namespace net
