/*
 * Lets a caller block in wait() on a nested event loop until settle() records an answer and quits
 * it. The settled_ flag covers an answer that comes before wait(): quitting a loop that is not
 * running has no effect, so wait() must not enter it then.
 */
#include "platform/webengine/PendingChallenge.h"

namespace webengine {

namespace {

// Shared by all copies of the answer function; when the last copy goes, the destructor settles
// with no credential, which changes nothing if an answer was given.
class CancelChallengeWhenDropped {
public:
    explicit CancelChallengeWhenDropped(std::shared_ptr<PendingChallenge> pending)
        : pending_(std::move(pending)) {}
    CancelChallengeWhenDropped(const CancelChallengeWhenDropped&) = delete;
    CancelChallengeWhenDropped& operator=(const CancelChallengeWhenDropped&) = delete;
    ~CancelChallengeWhenDropped() { pending_->settle(std::nullopt); }

    PendingChallenge& pending() const { return *pending_; }

private:
    const std::shared_ptr<PendingChallenge> pending_;
};

} // namespace

webview::AuthenticationAnswer
PendingChallenge::answer(const std::shared_ptr<PendingChallenge>& pending) {
    auto guard = std::make_shared<CancelChallengeWhenDropped>(pending);
    return [guard](const std::optional<net::URLCredential>& credential) {
        guard->pending().settle(credential);
    };
}

void PendingChallenge::settle(const std::optional<net::URLCredential>& credential) {
    if (settled_)
        return;
    settled_ = true;
    credential_ = credential;
    loop_.quit();
}

void PendingChallenge::wait() {
    if (!settled_)
        loop_.exec();
}

void PendingChallenge::abandon() {
    abandoned_ = true;
    settle(std::nullopt);
}

} // namespace webengine
