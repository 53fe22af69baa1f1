/*
 * Copies the answers into the variants a request body is built from and leaves the sending, the
 * program id and the completion to ProgramScopedPost, with the client and session given at
 * construction.
 */
#include "API/ZROnboardingAPI.h"

#include "API/APIClientV1.h"
#include "Lib/SessionCache.h"

#include <QVariantList>
#include <QVariantMap>

namespace ferrolin {

ZROnboardingAPI& ZROnboardingAPI::shared() {
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static ZROnboardingAPI& api = *new ZROnboardingAPI();
    return api;
}

ZROnboardingAPI::ZROnboardingAPI()
    : ZROnboardingAPI(APIClientV1::shared(), SessionCache::sharedInstance()) {}

ZROnboardingAPI::ZROnboardingAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient,
                                 SessionCache& session)
    : apiclient(std::move(apiclient)), session_(session) {}

void ZROnboardingAPI::submitResponses(const QList<QMap<QString, QString>>& responses,
                                      Completion completion) {
    // An empty list of responses is still handed on, as an empty array.
    QVariantList answers;
    for (const QMap<QString, QString>& response : responses) {
        QVariantMap answer;
        for (auto it = response.constBegin(); it != response.constEnd(); ++it)
            answer.insert(it.key(), it.value());
        answers.append(answer);
    }
    ProgramScopedPost::post(*apiclient, session_, u"authorizations/onboarding"_qs,
                            {{u"responses"_qs, answers}}, std::move(completion));
}

} // namespace ferrolin
