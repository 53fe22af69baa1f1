/*
 * Compiles a pattern anchored at both ends, so that "/api/v2" does not match "/api/v2/contents".
 */
#include "tools/test-service/PathPattern.h"

#include <stdexcept>

namespace testservice {

PathPattern::PathPattern(const std::string& pattern)
    : expression_(QRegularExpression::anchoredPattern(QString::fromStdString(pattern))) {
    // QRegularExpression does not throw on a bad pattern, so the error is raised here, where the
    // pattern's text can be named.
    if (!expression_.isValid())
        throw std::invalid_argument("\"" + pattern + "\" is not a valid pattern: " +
                                    expression_.errorString().toStdString());
}

bool PathPattern::matches(const std::string& path) const {
    return expression_.match(QString::fromStdString(path)).hasMatch();
}

} // namespace testservice
