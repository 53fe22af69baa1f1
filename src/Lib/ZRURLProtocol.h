// Takes over the loads of company sign-in pages (addresses containing "adfs/ls") so that their
// authentication challenges can be answered: it loads each such request again through a
// session of its own and hands everything it receives to the loader that asked.
//
// The request it sends carries the property "ZRURLProtocolActive", so it is never taken over
// a second time. Challenges: a server's trust is accepted only when it evaluates against the
// system's roots, and the load is cancelled otherwise; NTLM asks the member for a user name
// and password through the credential prompt that the app sets, and is cancelled when there is
// none or the member declines; every other method gets the loader's default handling.
#pragma once

#include "Lib/CredentialPrompting.h"
#include "platform/net/SessionManager.h"
#include "platform/net/URLAuthenticationChallenge.h"
#include "platform/net/URLProtocol.h"

#include <memory>

namespace ferrolin {

class ZRURLProtocol : public net::URLProtocol {
public:
    static constexpr const char* activePropertyKey = "ZRURLProtocolActive";

    /// Whether this protocol takes `request` over: a sign-in page it has not sent itself.
    static bool canInit(const net::URLRequest& request);
    static net::URLRequest canonicalRequest(const net::URLRequest& request) { return request; }
    /// The prompt that every instance asks for credentials; set on the main thread, before
    /// any load (the app does it at start-up). Null takes it away.
    static void setCredentialPrompt(std::shared_ptr<CredentialPrompting> prompt);

    ZRURLProtocol(net::URLRequest request, std::weak_ptr<net::URLProtocolClient> client);
    ~ZRURLProtocol() override;

    /// Sends a marked copy of the request through a session of its own.
    void startLoading() override;
    /// Cancels the load; the client hears nothing more of it.
    void stopLoading() override;
    /// The task that reloads the request; none before loading and after stopping.
    const std::shared_ptr<net::SessionTask>& dataTask() const { return dataTask_; }

    // Events of its own session.
    void didReceiveChallenge(const net::URLAuthenticationChallenge& challenge,
                             const net::AuthChallengeCompletionHandler& completionHandler);
    void didReceiveResponse(const net::HTTPResponse& response);
    void didReceiveData(const QByteArray& data);
    void didCompleteWithError(const std::optional<net::NetworkError>& error);

private:
    struct DeleteLater {
        void operator()(net::SessionManager* session) const;
    };
    static void askForCredential(const net::URLAuthenticationChallenge& challenge,
                                 const net::AuthChallengeCompletionHandler& completionHandler);

    std::unique_ptr<net::SessionManager, DeleteLater> session_;
    std::shared_ptr<net::SessionTask> dataTask_;
    /// Alive while a load is under way; the session's completion checks it.
    std::shared_ptr<int> loading_;
};

} // namespace ferrolin
