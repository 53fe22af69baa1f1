// Whether the internet can be reached now, and a callback when that changes.
//
// Asks NetworkManager (NetworkManagerClient). When it is absent or cannot tell, the device
// counts as online: requests then fail on their own if it is not, and the app never claims to
// be offline without evidence.
#pragma once

#include "platform/net/NetworkManagerClient.h"

#include <functional>
#include <memory>
#include <optional>

namespace net {

class Reachability {
public:
    enum class Status { notReachable = 0, reachableViaWiFi = 1, reachableViaWWAN = 2 };
    /// Posted on the default notification centre when the status of a running notifier
    /// changes; the object is the Reachability, the user info holds "status" (the Status).
    static constexpr const char* changedNotification = "ReachabilityChangedNotification";
    using ChangeHandler = std::function<void(Status)>;

    /// The status the platform reports now: a running notifier's latest, else NetworkManager's
    /// answer (waiting at most NetworkManagerClient::callTimeoutMs).
    static Status currentStatus();
    static bool isReachable() { return currentStatus() != Status::notReachable; }
    /// How what NetworkManager says (nothing when it does not answer) reads as a status.
    static Status statusFor(const std::optional<NetworkManagerClient::State>& state);

    Reachability() = default;
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    Status status() const { return currentStatus(); }
    /// Calls `handler` on the main thread each time the status changes while the notifier runs
    /// (before the notification is posted).
    void setChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }
    /// Starts watching without waiting for NetworkManager; returns whether the bus it answers
    /// on can be reached.
    bool startNotifier();
    void stopNotifier();
    bool isNotifierRunning() const { return client_ != nullptr; }

private:
    void receive(Status status);

    ChangeHandler handler_;
    std::unique_ptr<NetworkManagerClient> client_;
    /// The latest answer while the notifier runs; nothing until the first arrives.
    std::optional<Status> lastStatus_;
};

} // namespace net
