// The client of the service's "programs" endpoints: the program list of this app, the
// member's current program (stored back into the session) and one program by id.
//
// Every completion runs exactly once, with programs and no error or with an error and none;
// on the main queue, or before the call returns when the request cannot be built.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/Program.h"
#include "Models/ZRAPIError.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SessionCache;

class ProgramsAPI {
public:
    using ProgramsCompletion = std::function<void(const std::optional<QList<Program>>& programs,
                                                  const std::optional<ZRAPIError>& error)>;
    using ProgramCompletion = std::function<void(const std::optional<Program>& program,
                                                 const std::optional<ZRAPIError>& error)>;

    /// Over the shared version-2 client and the shared session; never released.
    static ProgramsAPI& shared();

    ProgramsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// GET "programs" for this app. A successful answer replaces the stored map of all
    /// programs (by slug); an empty list is "No programs found" and stores nothing.
    void getPrograms(ProgramsCompletion completion);
    /// GET "programs/<current id>"; the answer becomes the session's program.
    void getCurrentProgram(ProgramCompletion completion);
    /// GET "programs/<programId>"; stores nothing.
    void getProgram(qint64 programId, ProgramCompletion completion);

    /// "small", "medium" or "large" for a screen scale of 1, 2 or anything else.
    static QString resolution();

private:
    void storeAllPrograms(const QList<Program>& programs);
    /// The programs of an answer; throws the incorrect-response error for a body without a
    /// list, or an empty one.
    static QList<Program> programsOf(const std::optional<QJsonValue>& body);
    static Program firstProgramOf(const std::optional<QJsonValue>& body);
    void fetchProgram(const QString& programId, const net::RequestParameters& parameters,
                      std::function<Program(const std::optional<QJsonValue>&)> mapBody,
                      ProgramCompletion completion);

    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
