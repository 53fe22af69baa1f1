// The certificate chain a TLS server presented for a host, and whether this device trusts it.
//
// Evaluation checks the chain against the system's root certificates and the host name, as
// the session manager does for every request; nothing is trusted without that check.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace net {

class ServerTrust {
public:
    /// The chain, the server's own certificate first, as presented for `host`.
    ServerTrust(QString host, QList<QSslCertificate> certificateChain);

    const QString& host() const { return host_; }
    const QList<QSslCertificate>& certificateChain() const { return certificateChain_; }

    /// Whether the chain leads to a system root and names `host`. An empty chain fails.
    bool evaluate() const;

    friend bool operator==(const ServerTrust&, const ServerTrust&) = default;

private:
    QString host_;
    QList<QSslCertificate> certificateChain_;
};

} // namespace net
