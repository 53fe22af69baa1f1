#include "platform/net/Reachability.h"

#include "platform/foundation/NotificationCenter.h"

namespace net {

QNetworkInformation* Reachability::information() {
    static const bool loaded = [] {
        if (QNetworkInformation::instance())
            return true;
        return QNetworkInformation::loadBackendByFeatures(
                   QNetworkInformation::Feature::Reachability) ||
               QNetworkInformation::loadDefaultBackend();
    }();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

Reachability::Status Reachability::statusFor(QNetworkInformation::Reachability reachability,
                                             QNetworkInformation::TransportMedium medium) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return Status::notReachable;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    return medium == QNetworkInformation::TransportMedium::Cellular ? Status::reachableViaWWAN
                                                                    : Status::reachableViaWiFi;
}

Reachability::Status Reachability::currentStatus() {
    QNetworkInformation* info = information();
    if (!info)
        return Status::reachableViaWiFi;
    return statusFor(info->reachability(), info->transportMedium());
}

Reachability::~Reachability() {
    stopNotifier();
}

bool Reachability::startNotifier() {
    if (watcher_)
        return true;
    QNetworkInformation* info = information();
    if (!info)
        return false;
    lastStatus_ = currentStatus();
    watcher_ = new QObject(info);
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, watcher_,
                     [this] { reportIfChanged(); });
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, watcher_,
                     [this] { reportIfChanged(); });
    return true;
}

void Reachability::stopNotifier() {
    delete watcher_;
    watcher_ = nullptr;
}

void Reachability::reportIfChanged() {
    const Status status = currentStatus();
    if (status == lastStatus_)
        return;
    lastStatus_ = status;
    if (handler_)
        handler_(status);
    foundation::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(changedNotification), this,
        {{QStringLiteral("status"), static_cast<int>(status)}});
}

} // namespace net
