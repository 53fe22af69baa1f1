#include "API/ProgramsAPI.h"

#include "API/APIClientV2.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ferrolin {

ProgramsAPI& ProgramsAPI::shared() {
    static ProgramsAPI* api =
        new ProgramsAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    return *api;
}

ProgramsAPI::ProgramsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session),
      self_(std::make_shared<ProgramsAPI*>(this)) {}

QString ProgramsAPI::resolution() {
    const long scale = std::lround(ui::Screen::current().scale);
    if (scale == 1)
        return u"small"_qs;
    if (scale == 2)
        return u"medium"_qs;
    return u"large"_qs;
}

std::optional<QList<Program>> ProgramsAPI::programsOf(const std::optional<QJsonValue>& body) {
    if (!body || !body->isObject())
        return std::nullopt;
    const std::optional<std::vector<Program>> programs = Program::programs(body->toObject());
    if (!programs)
        return std::nullopt;
    return QList<Program>(programs->begin(), programs->end());
}

ZRAPIClientProtocol::Failure ProgramsAPI::failureFor(const ProgramCompletion& completion) {
    return [completion](const std::optional<ZRAPIError>& error) {
        completion(std::nullopt, error ? *error : ZRAPIError());
    };
}

void ProgramsAPI::getPrograms(ProgramsCompletion completion) {
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    if (!bundleIdentifier) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {{u"app_identifier"_qs, *bundleIdentifier},
                                               {u"platform"_qs, u"ios"_qs},
                                               {u"resolution"_qs, resolution()}};
    const std::weak_ptr<ProgramsAPI*> client = self_;
    apiClient_->get(
        u"programs"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [client, completion](const std::optional<QJsonValue>& body) {
            const std::optional<QList<Program>> programs = programsOf(body);
            if (!programs) {
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
                return;
            }
            if (programs->isEmpty()) {
                completion(std::nullopt, ZRAPIError::noProgramsFoundError());
                return;
            }
            if (const std::shared_ptr<ProgramsAPI*> alive = client.lock())
                (*alive)->storeAllPrograms(*programs);
            completion(programs, std::nullopt);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(std::nullopt, error ? *error : ZRAPIError());
        });
}

void ProgramsAPI::storeAllPrograms(const QList<Program>& programs) {
    storage::ArchiveValue::Entries bySlug;
    for (const Program& program : programs)
        bySlug[program.slug] = storage::ArchiveValue(std::make_shared<Program>(program));
    Persister::shared().persistObject(
        storage::ArchiveValue::dictionary(std::move(bySlug)),
        QString::fromLatin1(SessionCache::Constants::allProgramsPersisterKey));
}

void ProgramsAPI::getCurrentProgram(ProgramCompletion completion) {
    const std::optional<QString> programId = session_.programIdString();
    if (!programId) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {
        {u"resolution"_qs, resolution()},
        {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}};
    const std::weak_ptr<ProgramsAPI*> client = self_;
    apiClient_->get(
        u"programs/"_qs + *programId, ZRAPIClientProtocol::Parameters(parameters),
        [client, completion](const std::optional<QJsonValue>& body) {
            const std::optional<QList<Program>> programs = programsOf(body);
            if (!programs || programs->isEmpty()) {
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
                return;
            }
            if (const std::shared_ptr<ProgramsAPI*> alive = client.lock())
                (*alive)->session_.setProgram(programs->first());
            completion(programs->first(), std::nullopt);
        },
        failureFor(completion));
}

void ProgramsAPI::getProgram(qint64 programId, ProgramCompletion completion) {
    const net::RequestParameters parameters = {{u"resolution"_qs, resolution()}};
    apiClient_->get(
        u"programs/"_qs + QString::number(programId), ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            const std::optional<QList<Program>> programs = programsOf(body);
            if (!programs || programs->isEmpty()) {
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
                return;
            }
            completion(programs->first(), std::nullopt);
        },
        failureFor(completion));
}

} // namespace ferrolin
