/*
 * Sends the two session requests behind biometric unlock and reports their outcome by completion
 * or by promise. Turning protection on and off runs through protectedSession, which wraps the
 * completion-based setProtectedSession in a promise, while validatePassword talks to the HTTP
 * client directly. The object keeps no state besides that client, so calls do not depend on each
 * other.
 */
#include "API/BiometricAPI.h"

#include "API/APIClientV2.h"

namespace ferrolin {

namespace {

// A promise has to be rejected with an actual error, yet the client may report a failure without
// one; this fills the gap.
ZRAPIError sessionFailure(const std::optional<ZRAPIError>& error) {
    return error ? *error : ZRAPIError::unknownError();
}

} // namespace

const std::shared_ptr<BiometricAPI>& BiometricAPI::shared() {
    static const std::shared_ptr<BiometricAPI> instance =
        std::make_shared<BiometricAPI>(APIClientV2::shared());
    return instance;
}

BiometricAPI::BiometricAPI(std::shared_ptr<ZRAPIClientProtocol> client)
    : client_(std::move(client)) {}

void BiometricAPI::setProtectedSession(const Program& program, bool isProtected,
                                       Completion completion) {
    // The program's key is "program_id" here but "program" in validatePassword; the two endpoints
    // differ, so the keys are not interchangeable.
    const net::RequestParameters parameters = {{u"program_id"_qs, program.programId},
                                               {u"protected"_qs, isProtected}};
    client_->put(
        u"sessions"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>&) {
            if (completion)
                completion(true, std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            // The error is passed on untouched, even when there is none, so callers must judge by
            // the flag and not by the presence of an error.
            if (completion)
                completion(false, error);
        });
}

// Goes through the virtual setProtectedSession, so a subclass that overrides it also changes what
// the enable and disable promises do.
async::Promise<void> BiometricAPI::protectedSession(const Program& program, bool isProtected) {
    // The callback holds its own copy of the resolver, which outlives this call; the promise is
    // returned while the request may still be pending.
    auto [promise, resolver] = async::Promise<void>::pending();
    // Structured bindings are copied by init-captures: Clang before 16 cannot capture them.
    setProtectedSession(
        program, isProtected,
        [resolver = resolver](bool success, const std::optional<ZRAPIError>& error) mutable {
            if (success)
                resolver.fulfill();
            else
                resolver.reject(sessionFailure(error));
        });
    return promise;
}

async::Promise<void> BiometricAPI::enableProtectedSession(const Program& program) {
    return protectedSession(program, true);
}

async::Promise<void> BiometricAPI::disableProtectedSession(const Program& program) {
    return protectedSession(program, false);
}

async::Promise<void> BiometricAPI::validatePassword(const Program& program,
                                                    const QString& password) {
    auto [promise, resolver] = async::Promise<void>::pending();
    const net::RequestParameters parameters = {{u"program"_qs, program.programId},
                                               {u"password"_qs, password}};
    // Both callbacks carry a copy of the same resolver, and whichever runs settles the promise. A
    // wrong password has no case of its own: it arrives as a rejection like other failures.
    client_->post(
        u"sessions/validate"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [resolver = resolver](const std::optional<QJsonValue>&) mutable { resolver.fulfill(); },
        [resolver = resolver](const std::optional<ZRAPIError>& error) mutable {
            resolver.reject(sessionFailure(error));
        });
    return promise;
}

} // namespace ferrolin
