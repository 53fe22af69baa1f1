// The routes that the test service answers from its seeded data.
//
// The data folder holds routes.json, a table of routes, and the JSON files they answer with:
//
//   { "routes": [ { "method": "GET", "path": "/api/v2/programs", "file": "api/v2/programs.json" } ]
//   }
//
// "path" is a regular expression (PathPattern) that must match the whole request path; "file" is
// relative to the data folder. An optional "query" ("program_id=101&page=2") narrows a route to
// requests whose query items include every one of its name=value pairs, so that data of several
// programs can sit under one path. An optional "body" object narrows it to requests whose JSON
// body holds every one of its members with the same value (a sign-in with the demo member's
// address and password), and an optional "status" (default 200) answers with another status
// (the service's error for a wrong password). Of the routes that match a request, the narrowest
// answers (the one with the most query items and body members), so that a route without a
// query is the fallback of its path wherever it stands in the table; among equals the first.
// Lists page by "older_than_id": a route that names one answers the page after that item, and a
// request for an older page that no such route answers gets its list's route with every list in
// the answer empty, the end of the list, so that a client that pages on reaches its end. The
// table and every file are read and checked once, when loaded, so that a broken data folder is
// reported before the service answers anything.
#pragma once

#include "tools/test-service/PathPattern.h"
#include "tools/test-service/SeededItems.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testservice {

class SeededRoutes {
public:
    /// Reads the table and its files from `dataDir`. On failure returns false, sets `error` to
    /// a message that names the faulty file or entry, and keeps the routes it had.
    bool load(const std::string& dataDir, std::string& error);
    struct Answer {
        int status = 200;
        std::string body;
    };
    /// The answer of the narrowest route that matches `method`, `path`, the query and the
    /// request body, if any. Not for use from several threads at once.
    std::optional<Answer> find(const std::string& method, const std::string& path,
                               const std::multimap<std::string, std::string>& queryItems = {},
                               const std::string& requestBody = {}) const;

    /// The stories of the seeded data, by id.
    const SeededItems& items() const { return items_; }
    /// The member of `program` ("101") as its membership answer names them; none when the data
    /// holds no membership of it.
    std::optional<QString> memberOf(const QString& program) const;

private:
    struct Route {
        std::string method;
        PathPattern path;
        std::multimap<std::string, std::string> query; // items the request must carry
        std::string requestBody;                       // JSON members the body must hold
        int narrowness = 0; // query items and body members that a request must match
        int status = 200;
        std::string body;
    };
    std::vector<Route> routes_;
    SeededItems items_;
};

} // namespace testservice
