/*
 * Fetches programs and decodes each answer through one chain: the body becomes a list, and the
 * single-program requests take its first element. What sets the requests apart is the mapping step
 * given to the send, since that is where an answer is also stored. The list request persists a map
 * of all programs, the current-program request replaces the session's program, and the request by
 * id stores nothing. The current-program request takes its id from the session, so a program must
 * be known there first.
 */
#include "API/ProgramsAPI.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ferrolin {

// The static pointer is set up once, on the first call, and the object is never deleted, so the
// reference stays usable even during program exit.
ProgramsAPI& ProgramsAPI::shared() {
    static ProgramsAPI* api =
        new ProgramsAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    return *api;
}

ProgramsAPI::ProgramsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

QString ProgramsAPI::resolution() {
    // Rounds to the nearest whole scale before comparing: 1.4 gives 1 and "small", 2.6 gives 3 and
    // "large". A scale below 0.5 rounds to 0 and also ends up as "large".
    const long scale = std::lround(ui::Screen::current().scale);
    if (scale == 1)
        return u"small"_qs;
    if (scale == 2)
        return u"medium"_qs;
    return u"large"_qs;
}

QList<Program> ProgramsAPI::programsOf(const std::optional<QJsonValue>& body) {
    const std::vector<Program> programs =
        Endpoint::found(Program::programs(Endpoint::bodyObject(body)));
    return QList<Program>(programs.begin(), programs.end());
}

Program ProgramsAPI::firstProgramOf(const std::optional<QJsonValue>& body) {
    const QList<Program> programs = programsOf(body);
    // Guards first(), which must not be called on an empty list.
    if (programs.isEmpty())
        throw ZRAPIError::incorrectResponseError();
    return programs.first();
}

void ProgramsAPI::getPrograms(ProgramsCompletion completion) {
    const EndpointReply<QList<Program>> reply = pairReply<QList<Program>>(std::move(completion));
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    if (!bundleIdentifier) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<QList<Program>>(
        *apiClient_, &context_,
        {.method = u"GET"_qs,
         .path = u"programs"_qs,
         .parameters = net::RequestParameters{{u"app_identifier"_qs, *bundleIdentifier},
                                              {u"platform"_qs, u"ios"_qs},
                                              {u"resolution"_qs, resolution()}},
         .mapBody =
             [this](const std::optional<QJsonValue>& body) {
                 const QList<Program> programs = programsOf(body);
                 // Throwing ahead of the store keeps the previously persisted map when the list is
                 // empty.
                 if (programs.isEmpty())
                     throw ZRAPIError::noProgramsFoundError();
                 storeAllPrograms(programs);
                 return programs;
             },
         .defaultError = ZRAPIError()},
        reply);
}

// Keyed by slug, so of two programs sharing a slug the later one in the list wins. Each entry owns
// its own copy of the program, separate from the list handed to the completion.
void ProgramsAPI::storeAllPrograms(const QList<Program>& programs) {
    storage::ArchiveValue::Entries bySlug;
    for (const Program& program : programs)
        bySlug[program.slug] = storage::ArchiveValue(std::make_shared<Program>(program));
    Persister::shared().persistObject(
        storage::ArchiveValue::dictionary(std::move(bySlug)),
        QString::fromLatin1(SessionCache::Constants::allProgramsPersisterKey));
}

void ProgramsAPI::getCurrentProgram(ProgramCompletion completion) {
    // The completion is copied here, not moved, because the fetch below still needs it once an id
    // is found.
    const std::optional<QString> programId =
        Endpoint::currentProgramId(session_, pairReply<Program>(completion).failed);
    if (!programId)
        return;
    fetchProgram(
        *programId,
        {{u"resolution"_qs, resolution()},
         {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}},
        [this](const std::optional<QJsonValue>& body) {
            const Program program = firstProgramOf(body);
            // Stored while the answer is being mapped, so the session already holds the new
            // program when the completion receives it.
            session_.setProgram(program);
            return program;
        },
        std::move(completion));
}

void ProgramsAPI::getProgram(qint64 programId, ProgramCompletion completion) {
    fetchProgram(QString::number(programId), {{u"resolution"_qs, resolution()}}, firstProgramOf,
                 std::move(completion));
}

// Shared by both single-program requests; an exception thrown by `mapBody` stands for a refused
// answer. The id arrives as text and is appended to the path, so 42 asks for "programs/42".
void ProgramsAPI::fetchProgram(const QString& programId, const net::RequestParameters& parameters,
                               std::function<Program(const std::optional<QJsonValue>&)> mapBody,
                               ProgramCompletion completion) {
    Endpoint::send<Program>(*apiClient_, &context_,
                            {.method = u"GET"_qs,
                             .path = u"programs/"_qs + programId,
                             .parameters = parameters,
                             .mapBody = std::move(mapBody),
                             .defaultError = ZRAPIError()},
                            pairReply<Program>(std::move(completion)));
}

} // namespace ferrolin
