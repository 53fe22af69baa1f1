// A server's demand for authentication while a request loads, and the ways to answer it.
//
// The loader asks its delegate with the challenge and a completion handler; the delegate
// calls the handler exactly once with a disposition, and with a credential when it uses one.
#pragma once

#include "platform/net/URLCredential.h"

#include <QString>
#include <functional>
#include <optional>

namespace net {

/// How a challenge is answered.
enum class AuthChallengeDisposition {
    /// Answer with the credential given.
    useCredential,
    /// Let the loader do what it does without a delegate (it uses no stored secret here).
    performDefaultHandling,
    /// Give up: the load fails.
    cancelAuthenticationChallenge,
    /// Refuse this protection space; the loader may try another.
    rejectProtectionSpace,
};

using AuthChallengeCompletionHandler =
    std::function<void(AuthChallengeDisposition, const std::optional<URLCredential>&)>;

struct URLAuthenticationChallenge {
    /// The scheme of authentication the server asks for.
    enum class Method {
        httpBasic,
        httpDigest,
        htmlForm,
        ntlm,
        negotiate,
        clientCertificate,
        serverTrust
    };

    Method authenticationMethod = Method::httpBasic;
    QString host;
    int port = -1;
    QString realm;
    /// The server's presented trust; only for `serverTrust` challenges, and may be missing.
    std::optional<ServerTrust> serverTrust;
    /// How many answers to this protection space have failed before.
    int previousFailureCount = 0;
    /// The loader's hook that takes a credential for this challenge, when it offers one.
    std::function<void(const URLCredential&)> sender;
};

} // namespace net
