// A server's request for a user name and a password (HTTP authentication: Basic, Digest, NTLM,
// Negotiate) while a web view loads its page, as the view's navigation delegate sees it.
#pragma once

#include "platform/net/URLCredential.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace webview {

struct AuthenticationChallenge {
    /// The address whose server asks.
    QUrl url;
    /// Its host: the one the member answers for.
    QString host;
    /// The realm the server names; empty for the methods that name none (NTLM, Negotiate).
    QString realm;
};

/// Settles a challenge: the credential to send, or nothing to cancel it. Called once, on the
/// main thread; dropping every copy of it without a call cancels the challenge.
using AuthenticationAnswer = std::function<void(const std::optional<net::URLCredential>&)>;

} // namespace webview
