// The sign-in page protocol: which requests it takes over, how it passes a load on, and how
// it answers each kind of authentication challenge.
#include "Lib/ZRURLProtocol.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/UntrustedCertificate.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QSslCertificate>
#include <gtest/gtest.h>

using namespace ferrolin;
using foundation::RunLoop;
using net::AuthChallengeDisposition;
using Method = net::URLAuthenticationChallenge::Method;

namespace {

/// A loader that writes down what the protocol tells it.
class RecordingClient : public net::URLProtocolClient {
public:
    // One list takes the callbacks in the order they arrive, so a single comparison checks their
    // order, their number and the cache policy together.
    QStringList events;
    std::optional<net::HTTPResponse> response;
    QByteArray data;
    std::optional<net::NetworkError> error;

    void didReceiveResponse(net::URLProtocol&, const net::HTTPResponse& received,
                            net::URLCacheStoragePolicy policy) override {
        events << (policy == net::URLCacheStoragePolicy::notAllowed ? u"response, not cached"_qs
                                                                    : u"response, cached"_qs);
        response = received;
    }
    void didLoadData(net::URLProtocol&, const QByteArray& loaded) override {
        events << u"data"_qs;
        // Data is appended, so a body delivered in pieces would still compare whole, though each
        // piece adds its own "data" event.
        data += loaded;
    }
    void didFinishLoading(net::URLProtocol&) override { events << u"finished"_qs; }
    void didFailWithError(net::URLProtocol&, const net::NetworkError& failure) override {
        events << u"failed"_qs;
        error = failure;
    }
};

net::URLRequest requestFor(const QString& url) {
    net::URLRequest request;
    request.url = QUrl(url);
    return request;
}

// The disposition starts as performDefaultHandling, which some cases also expect, so only `calls`
// tells an answer from no answer at all.
struct Reply {
    int calls = 0;
    AuthChallengeDisposition disposition = AuthChallengeDisposition::performDefaultHandling;
    std::optional<net::URLCredential> credential;

    net::AuthChallengeCompletionHandler handler() {
        // The handler captures `this`, so the Reply must stay in place and outlive each call of
        // the handler.
        return [this](AuthChallengeDisposition d, const std::optional<net::URLCredential>& c) {
            ++calls;
            disposition = d;
            credential = c;
        };
    }
};

/// A prompt that answers at once with what the test chose.
class AnsweringPrompt : public CredentialPrompting {
public:
    // Points at a list owned by the test and must be set before the prompt is asked, since
    // askForCredential() dereferences it unchecked.
    QStringList* order = nullptr;
    std::optional<net::URLCredential> answer;

    // Replies before returning, so whatever the protocol does with the answer is recorded after
    // "asked".
    void askForCredential(Answer reply) override {
        *order << u"asked"_qs;
        reply(answer);
    }
};

// Text that is not valid PEM gives an empty list rather than an error, which is why the trust test
// first checks that exactly one certificate was read.
QList<QSslCertificate> untrustedChain() {
    return QSslCertificate::fromData(testsupport::untrustedCertificate, QSsl::Pem);
}

} // namespace

// A URL is taken when it contains "adfs/ls" in exactly this case, be it only in the query, as in
// "login?next=adfs/ls". The mark on a request overrules the match, which keeps the protocol from
// taking over the request it sends itself.
TEST(ZRURLProtocolTest, TakesOverSignInPagesOnce) {
    struct Case {
        const char* url;
        bool marked;
        bool taken;
    };
    const Case cases[] = {
        {"https://sso.example.com/adfs/ls/?wa=wsignin1.0", false, true},
        {"https://sso.example.com/adfs/ls/?wa=wsignin1.0", true, false},
        {"https://example.com/login?next=adfs/ls", false, true},
        {"https://sso.example.com/adfs/oauth2/authorize", false, false},
        {"https://sso.example.com/ADFS/LS/", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        net::URLRequest request = requestFor(QString::fromLatin1(c.url));
        // This is the same property the protocol sets on its outgoing request; the load test below
        // reads it back from the data task.
        if (c.marked)
            net::URLProtocol::setProperty(u"true"_qs, u"ZRURLProtocolActive"_qs, request);
        EXPECT_EQ(ZRURLProtocol::canInit(request), c.taken) << c.url << " marked " << c.marked;
        EXPECT_EQ(ZRURLProtocol::canonicalRequest(request).url, request.url);
    }
}

// Follows a load from canInit() through startLoading() to the client's last event, against a local
// service. The 401 case shows that an HTTP error status is no load failure: the client gets the
// response, its body and "finished", just as with a 200.
TEST(ZRURLProtocolTest, PassesTheLoadOnUncachedAndNeverTakesItsOwnRequest) {
    testservice::TestService service;
    ASSERT_GT(service.start(0), 0);
    service.route("GET", "/adfs/ls/", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, "<html>Sign in</html>", "text/html");
    });
    service.route("GET", "/adfs/ls/denied", [](const testservice::RecordedRequest&) {
        // The Basic challenge makes the load go through authentication handling; with default
        // handling and no credential at hand, the 401 itself is what reaches the client.
        return testsupport::answer(401, "<html>No</html>", "text/html",
                                   {{"WWW-Authenticate", "Basic realm=\"sso\""}});
    });
    struct Case {
        std::string path;
        int status;
        QByteArray body;
    };
    for (const Case& c : {Case{"/adfs/ls/", 200, "<html>Sign in</html>"},
                          Case{"/adfs/ls/denied", 401, "<html>No</html>"}}) {
        auto client = std::make_shared<RecordingClient>();
        const net::URLRequest request =
            requestFor(QString::fromStdString(service.baseUrl() + c.path));
        ASSERT_TRUE(ZRURLProtocol::canInit(request));
        ZRURLProtocol protocol(request, client);
        // The data task exists only while a load is under way: null before startLoading() and null
        // again once the load has finished.
        EXPECT_EQ(protocol.dataTask(), nullptr);
        protocol.startLoading();
        ASSERT_NE(protocol.dataTask(), nullptr);
        // The mark goes on the copy that is sent, while the protocol's own request stays as it was
        // handed in. Without the mark on the copy, canInit() would accept it again and the load
        // would recurse.
        const net::URLRequest sent = protocol.dataTask()->originalRequest();
        EXPECT_EQ(net::URLProtocol::property(u"ZRURLProtocolActive"_qs, sent), u"true"_qs);
        EXPECT_FALSE(ZRURLProtocol::canInit(sent));
        EXPECT_FALSE(
            net::URLProtocol::property(u"ZRURLProtocolActive"_qs, protocol.request()).isValid());

        // Three events make a complete load here, and the exact list comparison after the wait
        // rejects a different order or a failure among them.
        ASSERT_TRUE(waitFor([&] { return client->events.size() >= 3; }));
        EXPECT_EQ(client->events,
                  (QStringList{u"response, not cached"_qs, u"data"_qs, u"finished"_qs}));
        EXPECT_EQ(client->response->statusCode, c.status);
        EXPECT_EQ(client->data, c.body);
        EXPECT_EQ(protocol.dataTask(), nullptr);
        // A count of one shows that the load was neither repeated nor, for the 401, tried again
        // with credentials.
        EXPECT_EQ(service.requestsTo("GET", c.path).size(), 1u);
    }
}

// Starting and then stopping the service yields a port on which nothing listens any more, so the
// first load fails to connect. The client then hears "failed" alone, with no response or
// "finished" around it.
TEST(ZRURLProtocolTest, FailedAndStoppedLoads) {
    testservice::TestService service;
    ASSERT_GT(service.start(0), 0);
    const int port = service.port();
    service.stop();

    auto client = std::make_shared<RecordingClient>();
    ZRURLProtocol failing(requestFor(u"http://127.0.0.1:%1/adfs/ls/"_qs.arg(port)), client);
    failing.startLoading();
    ASSERT_TRUE(waitFor([&] { return !client->events.isEmpty(); }));
    EXPECT_EQ(client->events, QStringList{u"failed"_qs});
    EXPECT_EQ(client->error->code, net::NetworkError::cannotConnectToHost);

    // A stopped load, and a protocol gone with its load under way, tell the client nothing.
    ASSERT_GT(service.start(0), 0);
    // The delay holds the answer back, so both loads are still under way when one is stopped and
    // the other's protocol is destroyed.
    service.fail("GET", "/adfs/ls/",
                 testsupport::failure(testservice::Failure::Kind::Delay, 200, "", 300));
    // Both protocols report to this client, so one check for an empty event list covers them both.
    auto quiet = std::make_shared<RecordingClient>();
    const net::URLRequest request =
        requestFor(QString::fromStdString(service.baseUrl() + "/adfs/ls/"));
    ZRURLProtocol stopped(request, quiet);
    stopped.startLoading();
    stopped.stopLoading();
    EXPECT_EQ(stopped.dataTask(), nullptr);
    {
        // Leaving the block destroys the protocol without a call to stopLoading(), so the
        // destructor alone has to end the load.
        ZRURLProtocol dropped(request, quiet);
        dropped.startLoading();
    }
    // A fixed wait: the protocols' own sessions are gone, and whether their requests reached
    // the service before that is not known, so no count of answers marks the end.
    RunLoop::runFor(500);
    EXPECT_TRUE(quiet->events.isEmpty());
}

// Server trust that is missing, has no certificates or does not evaluate cancels the challenge
// instead of falling back to default handling. Other methods, NTLM aside, are left to the default
// handling, and no credential is handed over in these cases.
TEST(ZRURLProtocolTest, ServerTrustIsAcceptedOnlyAfterItEvaluates) {
    ASSERT_EQ(untrustedChain().size(), 1);
    // No load is started and there is no client; the challenges are passed to the protocol
    // directly.
    ZRURLProtocol protocol(requestFor(u"https://sso.example.com/adfs/ls/"_qs), {});
    struct Case {
        const char* name;
        net::URLAuthenticationChallenge challenge;
        AuthChallengeDisposition expected;
    };
    // Leaving out `trust` builds a challenge without a serverTrust, which is not the same case as
    // a trust with an empty chain.
    auto challenge = [](Method method, std::optional<net::ServerTrust> trust = std::nullopt) {
        net::URLAuthenticationChallenge result;
        result.authenticationMethod = method;
        result.host = u"127.0.0.1"_qs;
        result.port = 443;
        result.serverTrust = std::move(trust);
        return result;
    };
    const Case cases[] = {
        {"untrusted chain",
         challenge(Method::serverTrust, net::ServerTrust(u"127.0.0.1"_qs, untrustedChain())),
         AuthChallengeDisposition::cancelAuthenticationChallenge},
        {"empty chain", challenge(Method::serverTrust, net::ServerTrust(u"127.0.0.1"_qs, {})),
         AuthChallengeDisposition::cancelAuthenticationChallenge},
        {"no trust", challenge(Method::serverTrust),
         AuthChallengeDisposition::cancelAuthenticationChallenge},
        {"basic", challenge(Method::httpBasic), AuthChallengeDisposition::performDefaultHandling},
        {"negotiate", challenge(Method::negotiate),
         AuthChallengeDisposition::performDefaultHandling},
        {"client certificate", challenge(Method::clientCertificate),
         AuthChallengeDisposition::performDefaultHandling},
    };
    for (const Case& c : cases) {
        Reply reply;
        protocol.didReceiveChallenge(c.challenge, reply.handler());
        // Checked without a wait: these challenges are answered before didReceiveChallenge()
        // returns, unlike the NTLM ones below.
        EXPECT_EQ(reply.calls, 1) << c.name;
        EXPECT_EQ(reply.disposition, c.expected) << c.name;
        EXPECT_FALSE(reply.credential.has_value()) << c.name;
    }
}

// An NTLM challenge is answered later, through the prompt set for the whole class. A missing
// prompt and a declined one both cancel; an entered credential goes first to the challenge's
// sender and then to the completion handler.
TEST(ZRURLProtocolTest, NtlmAsksThroughTheAppsPrompt) {
    ZRURLProtocol protocol(requestFor(u"https://sso.example.com/adfs/ls/"_qs), {});
    net::URLAuthenticationChallenge challenge;
    challenge.authenticationMethod = Method::ntlm;
    QStringList order;
    // The sender writes to the same list as the prompt and the completion, so their relative order
    // can be compared.
    challenge.sender = [&](const net::URLCredential& credential) {
        order << u"sender: "_qs + credential.user;
    };
    const net::URLCredential entered = net::URLCredential::withUser(
        u"corp\\ann"_qs, u"pw"_qs, net::URLCredential::Persistence::none);
    auto prompt = std::make_shared<AnsweringPrompt>();
    struct Case {
        const char* name;
        bool promptSet;
        std::optional<net::URLCredential> answer;
        QStringList order;
        AuthChallengeDisposition disposition;
    };
    const Case cases[] = {
        {"no prompt",
         false,
         std::nullopt,
         {u"completion"_qs},
         AuthChallengeDisposition::cancelAuthenticationChallenge},
        {"declined",
         true,
         std::nullopt,
         {u"asked"_qs, u"completion"_qs},
         AuthChallengeDisposition::cancelAuthenticationChallenge},
        {"entered",
         true,
         entered,
         {u"asked"_qs, u"sender: corp\\ann"_qs, u"completion"_qs},
         AuthChallengeDisposition::useCredential},
    };
    for (const Case& c : cases) {
        order.clear();
        prompt->order = &order;
        prompt->answer = c.answer;
        // The prompt is static state of the class, so it is set anew for each case, with null for
        // "no prompt".
        ZRURLProtocol::setCredentialPrompt(c.promptSet ? prompt : nullptr);
        Reply reply;
        // The wrapper notes the completion before it forwards to the reply. It refers to locals of
        // this iteration, so the iteration must not end before the handler has run.
        protocol.didReceiveChallenge(challenge, [&](AuthChallengeDisposition d, const auto& cr) {
            order << u"completion"_qs;
            reply.handler()(d, cr);
        });
        EXPECT_EQ(reply.calls, 0) << c.name << ": asked later, on the main queue";
        ASSERT_TRUE(waitFor([&] { return reply.calls > 0; })) << c.name;
        // Lets calls that are still queued run, so that a second completion would show in the
        // count below.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(reply.calls, 1) << c.name;
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(reply.disposition, c.disposition) << c.name;
        // The credential is empty exactly when nothing was entered, so the case's answer doubles
        // as the expected value.
        EXPECT_EQ(reply.credential, c.answer) << c.name;
    }
    // The static prompt would outlive this test and keep a pointer to the local `order`.
    ZRURLProtocol::setCredentialPrompt(nullptr);
}
