// One POST to the service on behalf of the current program: the body gets the program's id as
// text under "program_id", and the answer comes back as one of three outcomes. The feature
// clients that send the member's answers share it.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/ZRAPIError.h"

#include <QJsonObject>

#include <functional>
#include <variant>

namespace ferrolin {

class SessionCache;

class ProgramScopedPost {
public:
    /// The answer's body when it is a JSON object, the error of a failed request, or nothing
    /// (a body of another shape, or a failure without an error).
    using Result = std::variant<std::monostate, QJsonObject, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    ProgramScopedPost() = delete;

    /// Posts `body` followed by "program_id" to `path` and calls `completion` exactly once: at
    /// once with an error when there is no current program (nothing is sent), else when the
    /// client answers.
    static void post(ZRAPIClientProtocol& client, const SessionCache& session, const QString& path,
                     net::RequestParameters body, Completion completion);
};

} // namespace ferrolin
