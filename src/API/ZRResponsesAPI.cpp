#include "API/ZRResponsesAPI.h"

#include "API/APIClientV1.h"
#include "Lib/SessionCache.h"

#include <QVariantMap>

namespace ferrolin {

ZRResponsesAPI& ZRResponsesAPI::shared() {
    static ZRResponsesAPI api;
    return api;
}

ZRResponsesAPI::ZRResponsesAPI()
    : ZRResponsesAPI(APIClientV1::shared(), SessionCache::sharedInstance()) {}

ZRResponsesAPI::ZRResponsesAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient,
                               SessionCache& session)
    : apiclient(std::move(apiclient)), session_(session) {}

void ZRResponsesAPI::postResponse(const QMap<QString, QString>& answer, Completion completion) {
    const std::optional<Program>& program = session_.program();
    const std::optional<QString> programId = program ? program->programIdString() : std::nullopt;
    if (!programId) {
        completion(ZRAPIError(QJsonObject()));
        return;
    }
    QVariantMap response;
    for (auto it = answer.constBegin(); it != answer.constEnd(); ++it)
        response.insert(it.key(), it.value());
    const net::RequestParameters parameters = {{u"response"_qs, response},
                                               {u"program_id"_qs, *programId}};
    apiclient->perform(
        u"POST"_qs, u"responses"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            if (body && body->isObject())
                completion(body->toObject());
            else
                completion(std::monostate());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (error)
                completion(*error);
            else
                completion(std::monostate());
        });
}

} // namespace ferrolin
