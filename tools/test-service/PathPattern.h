// A regular expression that a request path must match as a whole, as routes and failures use.
//
// The syntax is Perl-compatible (QRegularExpression), which for path patterns such as
// "/api/v2/programs/[0-9]+" or "/api/v2/.*" reads the same as ECMAScript. (std::regex is
// avoided: with GCC 12 its compiled code trips -Wmaybe-uninitialized under the sanitizers.)
#pragma once

#include <QRegularExpression>

#include <string>

namespace testservice {

class PathPattern {
public:
    /// Throws std::invalid_argument when `pattern` is not a valid regular expression.
    explicit PathPattern(const std::string& pattern);
    /// Whether the pattern matches all of `path`.
    bool matches(const std::string& path) const;

private:
    QRegularExpression expression_;
};

} // namespace testservice
