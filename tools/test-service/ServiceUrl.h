// Seeded data names the service itself with a placeholder, since the service's address (its
// port) is known only once it listens; the service puts its own base URL in when it answers.
// Code that reads seeded files without asking the service fills them the same way.
#pragma once

#include <string>

namespace testservice {

class ServiceUrl {
public:
    /// Stands for the service's base URL ("http://127.0.0.1:<port>", no trailing slash).
    static constexpr const char* placeholder = "{{service}}";
    /// A base URL where nothing answers (the discard port, closed on a test machine), for
    /// seeded data that is only decoded, never loaded.
    static constexpr const char* unservedBaseUrl = "http://127.0.0.1:9";

    /// `text` with every placeholder replaced by `baseUrl`.
    static std::string fill(std::string text, const std::string& baseUrl);
    /// The seeded file `relativePath` ("api/v2/feeds/home-101-page1.json") as the service at
    /// `baseUrl` would send it; "" when it cannot be read.
    static std::string seededFile(const std::string& relativePath,
                                  const std::string& baseUrl = unservedBaseUrl);
};

} // namespace testservice
