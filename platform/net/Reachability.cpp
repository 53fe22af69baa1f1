#include "platform/net/Reachability.h"

#include "platform/foundation/NotificationCenter.h"

namespace net {

namespace {

// NetworkManager's own numbers (NM_STATE_*, NM_CONNECTIVITY_*).
constexpr uint networkManagerStateUnknown = 0;
constexpr uint networkManagerStateConnectedSite = 60;
constexpr uint networkManagerConnectivityNone = 1;

// The notifier whose latest answer `currentStatus` gives, so the status needs no question to
// the bus while one runs.
const Reachability*& runningReachability() {
    static const Reachability* running = nullptr;
    return running;
}

} // namespace

Reachability::Status
Reachability::statusFor(const std::optional<NetworkManagerClient::State>& state) {
    if (!state)
        return Status::reachableViaWiFi;
    // Asleep, disconnected, connecting or connected to the local network only: no internet.
    // The connectivity check, where it ran, may say so too.
    const bool unknown = state->state == networkManagerStateUnknown;
    if ((!unknown && state->state < networkManagerStateConnectedSite) ||
        state->connectivity == networkManagerConnectivityNone)
        return Status::notReachable;
    const QString& type = state->primaryConnectionType;
    return type == u"gsm" || type == u"cdma" ? Status::reachableViaWWAN : Status::reachableViaWiFi;
}

Reachability::Status Reachability::currentStatus() {
    if (const Reachability* running = runningReachability(); running && running->lastStatus_)
        return *running->lastStatus_;
    return statusFor(NetworkManagerClient::query());
}

Reachability::~Reachability() {
    stopNotifier();
}

bool Reachability::startNotifier() {
    if (client_)
        return true;
    client_ = std::make_unique<NetworkManagerClient>(
        [this](const std::optional<NetworkManagerClient::State>& state) {
            receive(statusFor(state));
        });
    if (!client_->start()) {
        client_.reset();
        return false;
    }
    runningReachability() = this;
    return true;
}

void Reachability::stopNotifier() {
    client_.reset();
    lastStatus_.reset();
    if (runningReachability() == this)
        runningReachability() = nullptr;
}

void Reachability::receive(Status status) {
    // The first answer is where watching starts from, not a change.
    const bool changed = lastStatus_ && *lastStatus_ != status;
    lastStatus_ = status;
    if (!changed)
        return;
    if (handler_)
        handler_(status);
    foundation::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(changedNotification), this,
        {{QStringLiteral("status"), static_cast<int>(status)}});
}

} // namespace net
