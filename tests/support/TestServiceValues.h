// Short ways to build the test service's failure and response values in tests.
#pragma once

#include "tools/test-service/TestService.h"

#include <QByteArray>

#include <map>
#include <string>

namespace testsupport {

inline testservice::Failure failure(testservice::Failure::Kind kind, int status = 500,
                                    std::string body = "", int delayMs = 0, int times = -1) {
    testservice::Failure result;
    result.kind = kind;
    result.status = status;
    result.body = std::move(body);
    result.delayMs = delayMs;
    result.times = times;
    return result;
}

inline testservice::Response answer(int status, std::string body,
                                    std::string contentType = "application/json",
                                    std::map<std::string, std::string> headers = {}) {
    testservice::Response result;
    result.status = status;
    result.body = std::move(body);
    result.contentType = std::move(contentType);
    result.headers = std::move(headers);
    return result;
}

/// A page behind HTTP Basic authentication: `html` for the request that brings `user` and
/// `password`, the 401 challenge of `realm` for any other.
inline testservice::Handler basicProtectedPage(const std::string& realm, const std::string& user,
                                               const std::string& password,
                                               const std::string& html) {
    const std::string expected =
        "Basic " + QByteArray::fromStdString(user + ":" + password).toBase64().toStdString();
    return [realm, expected, html](const testservice::RecordedRequest& request) {
        if (request.header("Authorization") == expected)
            return answer(200, html, "text/html; charset=utf-8");
        return answer(401, "<html><body>Not signed in</body></html>", "text/html",
                      {{"WWW-Authenticate", "Basic realm=\"" + realm + "\""}});
    };
}

} // namespace testsupport
