// The bodies of the test service's failed answers: the service's JSON error shape, the HTML
// page that a proxy in front of it would send, JSON cut off in the middle, and JSON of any size.
#pragma once

#include <cstddef>
#include <string>

namespace testservice {

class ErrorBodies {
public:
    /// {"errors":[{"status":"<status>","detail":"<reason>"}]}
    static std::string json(int status);
    /// A small HTML error page naming the status.
    static std::string html(int status);
    /// JSON that ends in the middle of a text, as when a connection breaks mid-answer.
    static std::string malformedJson();
    /// A valid JSON object of exactly `bytes` bytes (at least 10), most of it one long text of
    /// letters in no pattern.
    static std::string paddedJson(std::size_t bytes);
};

} // namespace testservice
