// The loopback stand-in of the service: an HTTP server on 127.0.0.1 that answers from seeded
// JSON data, serves the organisation's web site beside it (pages, pictures, video; see
// SiteFiles), keeps what members write for the run (MemberWrites), records the requests it
// receives (the latest, bounded; RequestRecording), and can be told to fail chosen routes. Seeded
// answers and pages name the service by a placeholder (ServiceUrl) that it fills with its own base
// URL as it answers.
//
// Tests start it in-process (port 0 picks a free port); the executable ferrolin-test-service
// serves the same data for the demo. Every public member function may be called from any
// thread: the server answers on its own threads while tests read the recorded requests.
#pragma once

#include "BuildPaths.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testservice {

/// One request as the service received it.
struct RecordedRequest {
    std::string method; // "GET", "POST", ...
    std::string path;   // "/api/v2/feed" as sent, percent-encoding kept (no query)
    std::string query;  // raw query string without '?', "" when none
    std::multimap<std::string, std::string> queryItems; // decoded query items
    std::map<std::string, std::string> headers;         // header names in lower case
    std::string body;                                   // raw body bytes
    /// The value of header `name` (any case), "" when absent.
    std::string header(const std::string& name) const;
};

/// How a route is told to fail.
struct Failure {
    enum class Kind {
        Status,    // `status` with a JSON error body
        Html,      // `status` with an HTML page, as a proxy in front of the service would send
        Malformed, // 200 with a body that is cut-off JSON
        Empty,     // 200 with no body at all
        Oversized, // 200 with a JSON body of `bodyBytes` bytes, its length declared
        OversizedStream, // the same, sent in chunks without a declared length
        Delay,           // the normal answer, after `delayMs`
        Drop,            // the connection is closed without any answer
        // The normal answer, its body sent as far as `bodyBytes` into it; the rest waits until
        // releaseHeld() (or `delayMs`, at most). With a Range request, the bytes from
        // `bodyBytes` of the whole body on wait.
        Hold,
        Throttle // the normal answer, its body sent at `bytesPerSecond`
    };
    Kind kind = Kind::Status;
    int status = 500; // for Status and Html
    std::string body; // Status: JSON error body ("" = a default JSON error)
    int delayMs = 0;  // Delay: answer normally after this long
    int times = -1;   // how many requests it applies to; -1 = until cleared, 0 = none
    std::size_t bodyBytes =
        0; // Oversized and OversizedStream: the size of the body; Hold: see there
    std::size_t bytesPerSecond = 0; // Throttle
};

/// A canned answer for a route that a test installs.
struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
};

using Handler = std::function<Response(const RecordedRequest&)>;

class TestService {
public:
    /// Seeded data from `dataDir` (default: the repository's tools/test-service/data), its
    /// site from the folder "site" in it (its pages set in the frame page-frame.html beside
    /// that folder, or in an organisation's own from the folder page-frames; see SiteFiles),
    /// then from `picturesDir` (default: the pictures that the build draws for the seeded
    /// data).
    explicit TestService(std::string dataDir = buildpaths::testServiceDataDir,
                         std::string picturesDir = buildpaths::testServicePicturesDir);
    ~TestService(); // stops
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    /// Starts listening on 127.0.0.1:`port` (0 = any free port) on a background thread;
    /// returns the port, or -1 on failure (the reason goes to stderr). Returns once the server
    /// accepts connections. On a running service it returns the port it already has.
    int start(int port = 0);
    /// Stops listening, closes open connections and joins every server thread.
    void stop();
    /// The port while running, -1 otherwise.
    int port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

    /// Hands `log` one line for every answered request: method, path with query, status
    /// ("GET /api/v2/feed?program=101 200"). It is called on the server's threads, one call at
    /// a time; an empty function logs nothing.
    void logRequests(std::function<void(const std::string& line)> log);

    /// The requests so far, in order: the latest ones, as many as RequestRecording keeps (far
    /// more than one test causes).
    std::vector<RecordedRequest> requests() const;
    /// How many of the recorded requests the service has finished answering: their answer
    /// written to the socket whole, or their connection dropped as a Drop failure told it to.
    /// A test that runs the event loop until this reaches the number of requests it caused
    /// knows that every answer is on its way to the client, so that what the client does next
    /// (or does not do) can be asserted.
    std::size_t finishedResponses() const;
    /// Whether every recorded request has its answer finished (as finishedResponses counts).
    bool answeredEveryRequest() const;
    std::vector<RecordedRequest> requestsTo(const std::string& method,
                                            const std::string& path) const;
    /// Whether the requests are recorded for requests() (the default); the executable, which
    /// nothing asks, keeps none.
    void keepRequests(bool keep);
    /// Forgets the recorded requests and their count of finished answers: an answer to an
    /// earlier request that goes out later is not counted.
    void clearRequests();

    /// Makes requests whose method matches (or any, for "*") and whose path matches
    /// `pathPattern` (a regular expression over the path, fully matched; see PathPattern.h)
    /// fail as `failure` says. An invalid pattern throws std::invalid_argument.
    /// The first matching failure applies; one whose `times` runs out is removed.
    void fail(const std::string& method, const std::string& pathPattern, Failure failure);
    void clearFailures();
    /// Lets the bodies that Hold failures hold go on, and those of later requests, until the
    /// next Hold failure is set.
    void releaseHeld();

    /// Answers again as seeded what the members wrote since the service started (see
    /// MemberWrites): edited profiles, followed channels, new posts, comments, a watched welcome
    /// video.
    void forgetWrites();

    /// Installs a route answered by `handler` (method "*" = any); it takes precedence over
    /// the seeded routes, and the route installed last wins over earlier ones.
    void route(const std::string& method, const std::string& pathPattern, Handler handler);
    /// Removes every installed route: the seeded answers, and the members' writes read back in
    /// them, answer again.
    void clearRoutes();

private:
    class Server;
    std::unique_ptr<Server> server_;
};

} // namespace testservice
