/*
 * Turns one answer into a variant map and posts it through ProgramScopedPost, which also gets the
 * session for the program id and the completion to call.
 */
#include "API/ZRResponsesAPI.h"

#include "API/APIClientV1.h"
#include "API/ProgramScopedPost.h"
#include "Lib/SessionCache.h"

#include <QVariantMap>

namespace ferrolin {

ZRResponsesAPI& ZRResponsesAPI::shared() {
    // Never deleted, so that code running at exit can still use it.
    static ZRResponsesAPI& api = *new ZRResponsesAPI();
    return api;
}

ZRResponsesAPI::ZRResponsesAPI()
    : ZRResponsesAPI(APIClientV1::shared(), SessionCache::sharedInstance()) {}

ZRResponsesAPI::ZRResponsesAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient,
                               SessionCache& session)
    : apiclient(std::move(apiclient)), session_(session) {}

void ZRResponsesAPI::postResponse(const QMap<QString, QString>& answer, Completion completion) {
    QVariantMap response;
    for (auto it = answer.constBegin(); it != answer.constEnd(); ++it)
        response.insert(it.key(), it.value());
    // The answer is nested under "response", so its own keys cannot collide with the program id
    // beside it.
    ProgramScopedPost::post(*apiclient, session_, u"responses"_qs, {{u"response"_qs, response}},
                            std::move(completion));
}

} // namespace ferrolin
