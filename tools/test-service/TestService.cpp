#include "tools/test-service/TestService.h"
#include "tools/test-service/AcceptedSockets.h"
#include "tools/test-service/ErrorBodies.h"
#include "tools/test-service/FormFields.h"
#include "tools/test-service/MemberWrites.h"
#include "tools/test-service/PathPattern.h"
#include "tools/test-service/RequestRecording.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/SingleSignOnPages.h"
#include "tools/test-service/SiteFiles.h"
#include "tools/test-service/StoryShares.h"
#include "tools/test-service/WelcomeVideoWatch.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace testservice {
namespace {

const char* const loopbackHost = "127.0.0.1";

// How long an idle connection is kept, and how many connections are served at once: every
// client of one app (its sessions, its picture loader, its web views) keeps a few of its own.
// Each open connection holds a worker, so idle ones go after a few seconds, and connections
// left open by a client that went do not keep the others waiting for a worker.
constexpr time_t idleConnectionSeconds = 10;
constexpr size_t connectionWorkers = 64;

// The longest body the service takes (a member's video upload stays far below it); a longer
// one is refused with 413 before it is read.
constexpr size_t maximumBodyBytes = 64 * 1024 * 1024;
// The longest form (application/x-www-form-urlencoded) it reads, as httplib's own limit.
constexpr size_t maximumFormBytes = 8 * 1024;

// httplib reads a multipart body into its parts and leaves the raw body empty, while tests
// want the bytes as sent. So the content type is parked under this name before httplib reads
// the body, and restored when the request is recorded.
const char* const parkedContentType = "x-test-service-parked-content-type";

// httplib compresses with Brotli whenever a client accepts it, at Brotli's slowest setting:
// some 45 ms for a feed page, far beyond what a service spends. Answers are gzipped instead;
// the client's own list is parked under this name and restored when the request is recorded.
const char* const parkedAcceptEncoding = "x-test-service-parked-accept-encoding";

// Which recording a request belongs to (see finishedResponses): set on the request once it is
// recorded, read back when its answer has gone out. A request counted already carries none.
const char* const recordingHeader = "x-test-service-recording";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The media type of a Content-Type value, before any parameter: in lower case, as a media
// type is the same in any case.
std::string mediaType(const std::string& contentType) {
    const std::string type = contentType.substr(0, contentType.find(';'));
    const size_t first = type.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return lowerCase(type.substr(first, type.find_last_not_of(" \t") + 1 - first));
}

// httplib adds the addresses of both ends to the request's headers; the client sent none.
bool isAddedByServer(const std::string& lowerCaseName) {
    return lowerCaseName == "remote_addr" || lowerCaseName == "remote_port" ||
           lowerCaseName == "local_addr" || lowerCaseName == "local_port";
}

// The parts of `text` between the `separator`s, empty ones included.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

RecordedRequest record(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    const size_t question = request.target.find('?');
    recorded.path = request.target.substr(0, question);
    if (question != std::string::npos)
        recorded.query = request.target.substr(question + 1);
    recorded.queryItems = FormFields::urlEncodedItems(recorded.query);
    for (const auto& [name, value] : request.headers) {
        std::string lowerCaseName = lowerCase(name);
        if (isAddedByServer(lowerCaseName))
            continue;
        if (lowerCaseName == "accept-encoding" && request.has_header(parkedAcceptEncoding))
            continue; // the list as the service read it; the client's own is parked
        if (lowerCaseName == parkedContentType)
            lowerCaseName = "content-type";
        else if (lowerCaseName == parkedAcceptEncoding)
            lowerCaseName = "accept-encoding";
        auto [existing, inserted] = recorded.headers.emplace(lowerCaseName, value);
        if (!inserted)
            existing->second += ", " + value;
    }
    recorded.body = request.body;
    return recorded;
}

// The codings of an Accept-Encoding list other than Brotli ("br"), in their order.
std::string withoutBrotli(const std::string& codings) {
    std::string kept;
    for (const std::string& coding : split(codings, ',')) {
        const size_t first = coding.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const size_t end = coding.find_first_of(" \t;", first);
        if (lowerCase(coding.substr(first, end == std::string::npos ? end : end - first)) == "br")
            continue;
        if (!kept.empty())
            kept += ", ";
        kept += coding.substr(first);
    }
    return kept;
}

bool methodMatches(const std::string& ruleMethod, const std::string& method) {
    return ruleMethod == "*" || ruleMethod == method;
}

/// httplib answers a Range request with the part asked for; it says so (206) only of an answer
/// whose status is left to it.
int statusFor(int status) {
    return status == 200 ? -1 : status;
}

void answer(httplib::Response& response, const Response& with) {
    response.status = statusFor(with.status);
    for (const auto& [name, value] : with.headers)
        response.set_header(name, value);
    response.set_content(with.body, with.contentType.c_str());
}

/// `body` as JSON, sent as the client reads it: with its Content-Length (and then never
/// compressed), or in chunks without one. A client that hangs up ends it.
void answerAsRead(httplib::Response& response, std::string body, bool declaresLength) {
    response.status = 200;
    auto shared = std::make_shared<const std::string>(std::move(body));
    const auto provide = [shared](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= shared->size()) {
            sink.done();
            return true;
        }
        const std::size_t length = std::min<std::size_t>(64 * 1024, shared->size() - offset);
        return sink.write(shared->data() + offset, length);
    };
    if (declaresLength)
        response.set_content_provider(
            shared->size(), "application/json",
            [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return provide(offset, sink);
            });
    else
        response.set_chunked_content_provider("application/json", provide);
}

void ignoreBrokenPipes() {
    // Writing to a connection that the client has closed raises SIGPIPE, which would end the
    // whole test process; ignored, the write fails with EPIPE and httplib drops the connection.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// httplib's default also sets SO_REUSEPORT, which would let a second service share a port that
// is already taken instead of failing to start.
void reuseAddressOnly(socket_t socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

} // namespace

class TestService::Server {
public:
    Server(std::string dataDir, const std::string& picturesDir)
        : dataDir_(std::move(dataDir)),
          site_({dataDir_ + "/site", picturesDir}, dataDir_ + "/page-frame.html",
                dataDir_ + "/page-frames") {}

    int start(int port);
    void stop();
    int port() const { return port_; }
    std::string baseUrl() const {
        return std::string("http://") + loopbackHost + ":" + std::to_string(port_);
    }
    void logRequests(std::function<void(const std::string&)> log) {
        std::lock_guard lock(logMutex_);
        log_ = std::move(log);
    }

    std::vector<RecordedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return recording_.requests();
    }
    void keepRequests(bool keep) {
        std::lock_guard lock(mutex_);
        recording_.setKept(keep);
    }
    void clearRequests() {
        std::lock_guard lock(mutex_);
        recording_.clear();
        ++recordingNumber_;
        finishedResponses_ = 0;
    }
    std::size_t finishedResponses() const {
        std::lock_guard lock(mutex_);
        return finishedResponses_;
    }
    bool answeredEveryRequest() const {
        std::lock_guard lock(mutex_);
        return finishedResponses_ == recording_.count();
    }
    void fail(const std::string& method, const std::string& pathPattern, Failure failure) {
        FailureRule rule{method, PathPattern(pathPattern), failure};
        if (failure.times == 0)
            return; // applies to no request
        std::lock_guard lock(mutex_);
        if (failure.kind == Failure::Kind::Hold)
            released_ = false;
        failures_.push_back(std::move(rule));
    }
    void clearFailures() {
        std::lock_guard lock(mutex_);
        failures_.clear();
    }
    void releaseHeld() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        stoppingChanged_.notify_all();
    }
    void forgetWrites() {
        welcome_.forget();
        std::lock_guard lock(mutex_);
        writes_ = MemberWrites();
    }
    void route(const std::string& method, const std::string& pathPattern, Handler handler) {
        RouteRule rule{method, PathPattern(pathPattern), std::move(handler)};
        std::lock_guard lock(mutex_);
        routes_.insert(routes_.begin(), std::move(rule));
    }
    void clearRoutes() {
        std::lock_guard lock(mutex_);
        routes_.clear();
    }

private:
    struct FailureRule {
        std::string method;
        PathPattern path;
        Failure failure;
    };
    struct RouteRule {
        std::string method;
        PathPattern path;
        Handler handler;
    };

    /// Reads the body of `request` into it; false, with `response` refusing the request, when
    /// it is longer than the service takes or does not come whole.
    static bool readBody(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& content);
    void handle(const httplib::Request& request, httplib::Response& response);
    std::optional<Failure> takeFailure(const RecordedRequest& request);
    Handler findRoute(const RecordedRequest& request) const;
    void waitUnlessStopping(int milliseconds);
    /// Waits until releaseHeld(), the service stops or `milliseconds` pass.
    void waitForRelease(int milliseconds);
    /// Answers `with`, its body sent as the Hold or Throttle failure `pacing` says.
    void answerPaced(httplib::Response& response, const Response& with, const Failure& pacing);

    void logAnswered(const httplib::Request& request, const httplib::Response& response);
    void countFinished(const httplib::Request& request);

    const std::string dataDir_;
    const SiteFiles site_;
    WelcomeVideoWatch welcome_;

    // Guards the log on its own, so that a slow log never holds up the recording below.
    std::mutex logMutex_;
    std::function<void(const std::string&)> log_;

    // Guards everything below up to http_; the server's threads and the caller's meet here.
    mutable std::mutex mutex_;
    SeededRoutes seeded_;
    SingleSignOnPages signOnPages_;
    MemberWrites writes_;
    std::condition_variable stoppingChanged_; // also when held answers are released
    bool stopping_ = false;
    bool released_ = false;
    RequestRecording recording_;
    std::size_t recordingNumber_ = 0; // advances as the recorded requests are cleared
    std::size_t finishedResponses_ = 0;
    std::vector<FailureRule> failures_;
    std::vector<RouteRule> routes_; // the latest first

    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    std::atomic<bool> listenerDone_ = false;
    std::atomic<int> port_ = -1;
};

int TestService::Server::start(int port) {
    if (http_)
        return port_;
    if (port < 0 || port > 65535) {
        std::cerr << "test service: port " << port << " is out of range 0-65535\n";
        return -1;
    }
    std::string error;
    SeededRoutes seeded;
    SingleSignOnPages signOnPages;
    if (!seeded.load(dataDir_, error) || !signOnPages.load(dataDir_, site_, error)) {
        std::cerr << "test service: " << error << '\n';
        return -1;
    }
    ignoreBrokenPipes();

    auto http = std::make_unique<httplib::Server>();
    http->set_socket_options(reuseAddressOnly);
    // Headers and body go out in separate writes; without this, delayed acknowledgements hold
    // every answer up by tens of milliseconds.
    http->set_tcp_nodelay(true);
    // A connection the service ends while idle can cross a request the client sends on it at
    // that moment: idle connections are kept longer than a journey's usual pause, not for
    // good, and stop() ends them.
    http->set_keep_alive_timeout(idleConnectionSeconds);
    http->set_payload_max_length(maximumBodyBytes);
    http->new_task_queue = [] { return new httplib::ThreadPool(connectionWorkers); };
    // httplib calls its logger once an answer's headers and body are written.
    http->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        logAnswered(request, response);
        countFinished(request);
    });
    http->set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        // The request object is not const where httplib owns it; see parkedContentType.
        auto& headers = const_cast<httplib::Request&>(request).headers;
        auto contentType = headers.find("Content-Type");
        if (contentType != headers.end() &&
            mediaType(contentType->second) == "multipart/form-data") {
            std::string value = contentType->second;
            headers.erase(contentType);
            headers.emplace(parkedContentType, std::move(value));
        }
        auto acceptEncoding = headers.find("Accept-Encoding");
        if (acceptEncoding != headers.end()) {
            std::string value = acceptEncoding->second;
            headers.erase(acceptEncoding);
            headers.emplace("Accept-Encoding", withoutBrotli(value));
            headers.emplace(parkedAcceptEncoding, std::move(value));
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    // Bodies are read here, not by httplib, which bounds neither a chunked body nor a form whose
    // media type has a capital letter.
    auto reading = [this](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& content) {
        if (readBody(request, response, content))
            handle(request, response);
    };
    const std::string everyPath = ".*";
    http->Get(everyPath, handler);
    http->Post(everyPath, reading);
    http->Put(everyPath, reading);
    http->Patch(everyPath, reading);
    http->Delete(everyPath, reading);
    http->Options(everyPath, handler);

    int chosenPort = port;
    if (port == 0)
        chosenPort = http->bind_to_any_port(loopbackHost);
    else if (!http->bind_to_port(loopbackHost, port))
        chosenPort = -1;
    if (chosenPort <= 0) {
        std::cerr << "test service: cannot listen on " << loopbackHost << ":" << port << '\n';
        return -1;
    }

    {
        std::lock_guard lock(mutex_);
        seeded_ = std::move(seeded);
        signOnPages_ = std::move(signOnPages);
        writes_ = MemberWrites();
        stopping_ = false;
    }
    http_ = std::move(http);
    listenerDone_ = false;
    listener_ = std::thread([this] {
        http_->listen_after_bind();
        listenerDone_ = true;
    });
    // The socket already takes connections; waiting until httplib runs its loop also makes
    // sure that a stop() right after start() reaches the loop instead of coming too early.
    while (!http_->is_running() && !listenerDone_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = chosenPort;
    return chosenPort;
}

void TestService::Server::stop() {
    if (!http_)
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stoppingChanged_.notify_all();
    http_->stop();
    // httplib's workers wait for the next request on kept-alive connections for seconds, and
    // the listener joins them before it returns. Shutting the connections down ends the wait
    // now; repeated, it also catches a connection accepted while stop() began.
    while (!listenerDone_) {
        AcceptedSockets::shutDown(port_);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    listener_.join();
    http_.reset();
    port_ = -1;
}

bool TestService::Server::readBody(const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& content) {
    const size_t limit =
        mediaType(request.get_header_value("Content-Type")) == "application/x-www-form-urlencoded"
            ? maximumFormBytes
            : maximumBodyBytes;
    // A body of a declared length is read to its end, kept or not, so that the connection
    // stays in step for the next request; one in chunks is cut off.
    const bool declared = request.has_header("Content-Length");
    std::string body;
    bool tooLong = false;
    const bool whole = content([&](const char* data, size_t length) {
        tooLong = tooLong || length > limit - body.size();
        if (!tooLong)
            body.append(data, length);
        return !tooLong || declared;
    });
    if (whole && !tooLong) {
        const_cast<httplib::Request&>(request).body = std::move(body);
        return true;
    }
    // httplib refuses a declared length over the limit itself, with 413, and reads it to its end.
    const int status = tooLong || response.status == 413 ? 413 : 400;
    if (!whole) {
        // What is left of a body in chunks is never read: the connection ends with the answer.
        auto& headers = const_cast<httplib::Request&>(request).headers;
        headers.erase("Connection");
        headers.emplace("Connection", "close");
    }
    answer(response, {status, ErrorBodies::json(status), "application/json", {}});
    return false;
}

void TestService::Server::handle(const httplib::Request& request, httplib::Response& response) {
    const RecordedRequest recorded = record(request);
    std::optional<Failure> failure;
    Handler handler;
    std::optional<Response> written;
    std::optional<SeededRoutes::Answer> seeded;
    std::optional<Response> page; // a short link's redirect, a sign-on page or its answer
    {
        std::lock_guard lock(mutex_);
        recording_.add(recorded);
        const_cast<httplib::Request&>(request).set_header(recordingHeader,
                                                          std::to_string(recordingNumber_));
        failure = takeFailure(recorded);
        handler = findRoute(recorded);
        // A write that is told to fail is not applied; one that is only delayed is.
        if (!handler && (!failure || failure->kind == Failure::Kind::Delay))
            written = writes_.answer(recorded, seeded_, baseUrl());
        if (!handler && !written)
            seeded =
                seeded_.find(recorded.method, recorded.path, recorded.queryItems, recorded.body);
        if (seeded && seeded->status == 200)
            seeded->body = StoryShares::fill(recorded, seeded_,
                                             writes_.readBack(recorded, seeded_, seeded->body));
        if (!handler && !written && !seeded)
            page = StoryShares::follow(recorded, seeded_);
        if (!handler && !written && !seeded && !page)
            page = signOnPages_.answer(recorded, site_);
    }
    if (failure) {
        switch (failure->kind) {
        case Failure::Kind::Status:
            answer(response,
                   {failure->status,
                    failure->body.empty() ? ErrorBodies::json(failure->status) : failure->body,
                    "application/json",
                    {}});
            return;
        case Failure::Kind::Html:
            answer(response, {failure->status,
                              ErrorBodies::html(failure->status),
                              "text/html; charset=utf-8",
                              {}});
            return;
        case Failure::Kind::Malformed:
            answer(response, {200, ErrorBodies::malformedJson(), "application/json", {}});
            return;
        case Failure::Kind::Empty:
            answer(response, {200, "", "application/json", {}});
            return;
        case Failure::Kind::Oversized:
        case Failure::Kind::OversizedStream:
            answerAsRead(response, ErrorBodies::paddedJson(failure->bodyBytes),
                         failure->kind == Failure::Kind::Oversized);
            return;
        case Failure::Kind::Drop:
            // httplib cannot leave a request unanswered: with its socket shut down here, its
            // attempt to write the answer fails and it closes the connection.
            AcceptedSockets::shutDown(request.local_port, request.remote_port);
            countFinished(request);
            return;
        case Failure::Kind::Delay:
            waitUnlessStopping(failure->delayMs);
            break;
        case Failure::Kind::Hold:
        case Failure::Kind::Throttle:
            break;
        }
    }
    const auto respond = [&](const Response& with) {
        if (failure &&
            (failure->kind == Failure::Kind::Hold || failure->kind == Failure::Kind::Throttle))
            answerPaced(response, with, *failure);
        else
            answer(response, with);
    };
    welcome_.observe(recorded);
    if (handler) {
        respond(handler(recorded));
        return;
    }
    if (written) {
        respond(*written);
        return;
    }
    if (seeded) {
        respond({seeded->status,
                 welcome_.answer(recorded, ServiceUrl::fill(seeded->body, baseUrl())),
                 "application/json",
                 {}});
        return;
    }
    if (page) {
        for (auto& [name, value] : page->headers)
            value = ServiceUrl::fill(value, baseUrl());
        page->body = ServiceUrl::fill(std::move(page->body), baseUrl());
        respond(*page);
        return;
    }
    std::optional<SiteFiles::File> file;
    if (recorded.method == "GET" || recorded.method == "HEAD")
        file = site_.find(recorded.path);
    if (file)
        respond({200,
                 file->isText ? ServiceUrl::fill(file->body, baseUrl()) : file->body,
                 file->contentType,
                 {}});
    else
        respond({404, ErrorBodies::json(404), "application/json", {}});
}

void TestService::Server::logAnswered(const httplib::Request& request,
                                      const httplib::Response& response) {
    std::lock_guard lock(logMutex_);
    if (log_)
        log_(request.method + " " + request.target + " " + std::to_string(response.status));
}

void TestService::Server::countFinished(const httplib::Request& request) {
    auto& headers = const_cast<httplib::Request&>(request).headers;
    std::lock_guard lock(mutex_);
    const auto recording = headers.find(recordingHeader);
    if (recording == headers.end())
        return; // never recorded, or counted already
    if (recording->second == std::to_string(recordingNumber_))
        ++finishedResponses_;
    headers.erase(recording);
}

std::optional<Failure> TestService::Server::takeFailure(const RecordedRequest& request) {
    for (auto rule = failures_.begin(); rule != failures_.end(); ++rule) {
        if (!methodMatches(rule->method, request.method) || !rule->path.matches(request.path))
            continue;
        Failure failure = rule->failure;
        if (rule->failure.times > 0 && --rule->failure.times == 0)
            failures_.erase(rule);
        return failure;
    }
    return std::nullopt;
}

Handler TestService::Server::findRoute(const RecordedRequest& request) const {
    for (const RouteRule& rule : routes_) {
        if (methodMatches(rule.method, request.method) && rule.path.matches(request.path))
            return rule.handler;
    }
    return nullptr;
}

void TestService::Server::waitForRelease(int milliseconds) {
    std::unique_lock lock(mutex_);
    stoppingChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return stopping_ || released_; });
}

void TestService::Server::answerPaced(httplib::Response& response, const Response& with,
                                      const Failure& pacing) {
    response.status = statusFor(with.status);
    for (const auto& [name, value] : with.headers)
        response.set_header(name, value);
    // httplib hands the provider the part of the body that a Range request asks for.
    auto body = std::make_shared<const std::string>(with.body);
    response.set_content_provider(
        body->size(), with.contentType.c_str(),
        [this, body, pacing](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::size_t chunk = std::min<std::size_t>(length, 64 * 1024);
            if (pacing.kind == Failure::Kind::Throttle) {
                // A twentieth of a second's worth every twentieth of a second.
                chunk = std::min(length, std::max<std::size_t>(pacing.bytesPerSecond / 20, 1));
                waitUnlessStopping(50);
            } else if (offset < pacing.bodyBytes) {
                chunk = std::min(chunk, pacing.bodyBytes - offset);
            } else {
                waitForRelease(pacing.delayMs);
            }
            return sink.write(body->data() + offset, chunk);
        });
}

void TestService::Server::waitUnlessStopping(int milliseconds) {
    std::unique_lock lock(mutex_);
    stoppingChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                              [this] { return stopping_; });
}

std::string RecordedRequest::header(const std::string& name) const {
    auto found = headers.find(lowerCase(name));
    return found == headers.end() ? std::string() : found->second;
}

TestService::TestService(std::string dataDir, std::string picturesDir)
    : server_(std::make_unique<Server>(std::move(dataDir), picturesDir)) {}

TestService::~TestService() {
    stop();
}

int TestService::start(int port) {
    return server_->start(port);
}

void TestService::stop() {
    server_->stop();
}

int TestService::port() const {
    return server_->port();
}

std::string TestService::baseUrl() const {
    return server_->baseUrl();
}

void TestService::logRequests(std::function<void(const std::string& line)> log) {
    server_->logRequests(std::move(log));
}

std::vector<RecordedRequest> TestService::requests() const {
    return server_->requests();
}

std::vector<RecordedRequest> TestService::requestsTo(const std::string& method,
                                                     const std::string& path) const {
    std::vector<RecordedRequest> matching;
    for (RecordedRequest& request : server_->requests()) {
        if (request.method == method && request.path == path)
            matching.push_back(std::move(request));
    }
    return matching;
}

void TestService::keepRequests(bool keep) {
    server_->keepRequests(keep);
}

void TestService::clearRequests() {
    server_->clearRequests();
}

std::size_t TestService::finishedResponses() const {
    return server_->finishedResponses();
}

bool TestService::answeredEveryRequest() const {
    return server_->answeredEveryRequest();
}

void TestService::fail(const std::string& method, const std::string& pathPattern, Failure failure) {
    server_->fail(method, pathPattern, std::move(failure));
}

void TestService::clearFailures() {
    server_->clearFailures();
}

void TestService::releaseHeld() {
    server_->releaseHeld();
}

void TestService::forgetWrites() {
    server_->forgetWrites();
}

void TestService::clearRoutes() {
    server_->clearRoutes();
}

void TestService::route(const std::string& method, const std::string& pathPattern,
                        Handler handler) {
    server_->route(method, pathPattern, std::move(handler));
}

} // namespace testservice
