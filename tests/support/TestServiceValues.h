// Short ways to build the test service's failure and response values in tests.
#pragma once

#include "tools/test-service/TestService.h"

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

} // namespace testsupport
