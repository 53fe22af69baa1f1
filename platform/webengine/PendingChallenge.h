// An authentication challenge the view's delegate is answering. The engine takes the answer
// when its question returns, so the page waits in an event loop of its own meanwhile.
#pragma once

#include "platform/webview/AuthenticationChallenge.h"

#include <QEventLoop>

#include <memory>
#include <optional>

namespace webengine {

class PendingChallenge {
public:
    /// The delegate's answer. Dropped without a call, it cancels the challenge, so the page is
    /// never left waiting.
    static webview::AuthenticationAnswer answer(const std::shared_ptr<PendingChallenge>& pending);

    /// The first answer counts; later ones change nothing.
    void settle(const std::optional<net::URLCredential>& credential);
    /// Returns once the challenge is settled.
    void wait();
    const std::optional<net::URLCredential>& credential() const { return credential_; }

    /// The page that asked is going while it waits: the challenge is cancelled.
    void abandon();
    bool abandoned() const { return abandoned_; }

private:
    QEventLoop loop_;
    bool settled_ = false;
    bool abandoned_ = false;
    std::optional<net::URLCredential> credential_;
};

} // namespace webengine
