#include "platform/net/ServerTrust.h"

#include <QSslError>

namespace net {

ServerTrust::ServerTrust(QString host, QList<QSslCertificate> certificateChain)
    : host_(std::move(host)), certificateChain_(std::move(certificateChain)) {}

bool ServerTrust::evaluate() const {
    if (certificateChain_.isEmpty() || host_.isEmpty())
        return false;
    // Verified against the default configuration's CA certificates, which are the system's.
    return QSslCertificate::verify(certificateChain_, host_).isEmpty();
}

} // namespace net
