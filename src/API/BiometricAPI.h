// The client of the two session endpoints that biometric unlock needs: marking the member's
// session of a program as protected by biometrics (or no longer), and checking the member's
// password for a program. Only success of the call matters; neither answer's body is read.
//
// Both paths hold "sessions", so a refusal (401, 403) never signs the member out by itself;
// the callers decide what a failed check means. Completions and promises settle on the main
// thread.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/Program.h"
#include "Models/ZRAPIError.h"
#include "platform/async/Promise.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class BiometricAPI {
public:
    using Completion = std::function<void(bool success, const std::optional<ZRAPIError>& error)>;

    /// The app-wide client over the shared "/api/v2" client; created once, on first use from
    /// any thread, and kept for the life of the process.
    static const std::shared_ptr<BiometricAPI>& shared();

    explicit BiometricAPI(std::shared_ptr<ZRAPIClientProtocol> client);
    virtual ~BiometricAPI() = default;

    const std::shared_ptr<ZRAPIClientProtocol>& client() const { return client_; }

    /// PUT "sessions" with "program_id" and "protected". completion(true, nothing) on success,
    /// completion(false, the client's error as received) on failure; without a completion the
    /// outcome is ignored.
    virtual void setProtectedSession(const Program& program, bool isProtected,
                                     Completion completion = nullptr);
    /// Protection on; rejects with the service's error, or "Unknown error" when none came.
    virtual async::Promise<void> enableProtectedSession(const Program& program);
    /// Protection off; rejects as `enableProtectedSession`.
    virtual async::Promise<void> disableProtectedSession(const Program& program);
    /// POST "sessions/validate" with "program" and "password" (sent as given).
    virtual async::Promise<void> validatePassword(const Program& program, const QString& password);

private:
    async::Promise<void> protectedSession(const Program& program, bool isProtected);

    std::shared_ptr<ZRAPIClientProtocol> client_;
};

} // namespace ferrolin
