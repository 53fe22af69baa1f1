#include "Lib/ZRURLProtocol.h"

#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

namespace {

const QString signInPathMarker = u"adfs/ls"_qs;

/// Set once at start-up and read on the main thread.
std::shared_ptr<CredentialPrompting>& credentialPrompt() {
    static std::shared_ptr<CredentialPrompting> prompt;
    return prompt;
}

} // namespace

void ZRURLProtocol::setCredentialPrompt(std::shared_ptr<CredentialPrompting> prompt) {
    credentialPrompt() = std::move(prompt);
}

bool ZRURLProtocol::canInit(const net::URLRequest& request) {
    if (request.url.isEmpty())
        return false;
    if (property(QString::fromLatin1(activePropertyKey), request).isValid())
        return false;
    return request.url.toString(QUrl::FullyEncoded).contains(signInPathMarker);
}

ZRURLProtocol::ZRURLProtocol(net::URLRequest request, std::weak_ptr<net::URLProtocolClient> client)
    : net::URLProtocol(std::move(request), std::move(client)) {}

ZRURLProtocol::~ZRURLProtocol() {
    stopLoading();
}

void ZRURLProtocol::DeleteLater::operator()(net::SessionManager* session) const {
    // The session may be the one delivering the event that ends this protocol.
    session->deleteLater();
}

void ZRURLProtocol::startLoading() {
    net::URLRequest copy = request();
    setProperty(u"true"_qs, QString::fromLatin1(activePropertyKey), copy);
    session_.reset(new net::SessionManager());
    loading_ = std::make_shared<int>(0);
    // The client may end this protocol in any of its calls, so each step checks that the load
    // it belongs to is still under way.
    std::weak_ptr<int> load = loading_;
    dataTask_ = session_->dataTask(copy, [this, load](const net::TaskResult& result) {
        if (load.expired())
            return;
        // Pages of any status and type go back to the loader as they came.
        if (!result.response) {
            didCompleteWithError(result.error);
            return;
        }
        didReceiveResponse(*result.response);
        if (!result.response->body.isEmpty() && !load.expired())
            didReceiveData(result.response->body);
        if (!load.expired())
            didCompleteWithError(std::nullopt);
    });
}

void ZRURLProtocol::stopLoading() {
    loading_.reset();
    if (dataTask_)
        dataTask_->cancel();
    dataTask_.reset();
    session_.reset();
}

void ZRURLProtocol::didReceiveChallenge(
    const net::URLAuthenticationChallenge& challenge,
    const net::AuthChallengeCompletionHandler& completionHandler) {
    using Method = net::URLAuthenticationChallenge::Method;
    using Disposition = net::AuthChallengeDisposition;
    switch (challenge.authenticationMethod) {
    case Method::serverTrust:
        // A trust is accepted only once it is evaluated; without one there is nothing to accept.
        if (challenge.serverTrust && challenge.serverTrust->evaluate())
            completionHandler(Disposition::useCredential,
                              net::URLCredential::withTrust(*challenge.serverTrust));
        else
            completionHandler(Disposition::cancelAuthenticationChallenge, std::nullopt);
        return;
    case Method::ntlm:
        foundation::DispatchQueue::main().async(
            [challenge, completionHandler] { askForCredential(challenge, completionHandler); });
        return;
    default:
        // Answered as without a delegate, so no load waits for an answer that never comes.
        completionHandler(Disposition::performDefaultHandling, std::nullopt);
        return;
    }
}

void ZRURLProtocol::askForCredential(const net::URLAuthenticationChallenge& challenge,
                                     const net::AuthChallengeCompletionHandler& completionHandler) {
    const std::shared_ptr<CredentialPrompting> prompt = credentialPrompt();
    if (!prompt) {
        // Nobody can be asked: give up rather than leave the load waiting.
        completionHandler(net::AuthChallengeDisposition::cancelAuthenticationChallenge,
                          std::nullopt);
        return;
    }
    prompt->askForCredential(
        [challenge, completionHandler](const std::optional<net::URLCredential>& credential) {
            if (!credential) {
                completionHandler(net::AuthChallengeDisposition::cancelAuthenticationChallenge,
                                  std::nullopt);
                return;
            }
            if (challenge.sender)
                challenge.sender(*credential);
            completionHandler(net::AuthChallengeDisposition::useCredential, credential);
        });
}

void ZRURLProtocol::didReceiveResponse(const net::HTTPResponse& response) {
    // Sign-in pages are never kept in the URL cache.
    if (auto client = this->client())
        client->didReceiveResponse(*this, response, net::URLCacheStoragePolicy::notAllowed);
}

void ZRURLProtocol::didReceiveData(const QByteArray& data) {
    if (auto client = this->client())
        client->didLoadData(*this, data);
}

void ZRURLProtocol::didCompleteWithError(const std::optional<net::NetworkError>& error) {
    dataTask_.reset();
    auto client = this->client();
    if (!client)
        return;
    if (error)
        client->didFailWithError(*this, *error);
    else
        client->didFinishLoading(*this);
}

} // namespace ferrolin
