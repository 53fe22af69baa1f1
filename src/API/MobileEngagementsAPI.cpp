#include "API/MobileEngagementsAPI.h"

#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"

#include <QUrl>

namespace ferrolin {

namespace {

std::optional<QString> text(const QVariantMap& parameters, const char* key) {
    const QVariant value = parameters.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QUrl> url(const QVariantMap& parameters, const char* key) {
    const QVariant value = parameters.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QUrl || !value.toUrl().isValid())
        return std::nullopt;
    return value.toUrl();
}

MobileEngagementsAPI::Result firstEngagement(const std::optional<QJsonValue>& body) {
    const std::optional<std::vector<MobileEngagement>> engagements =
        body && body->isObject() ? MobileEngagement::engagements(body->toObject()) : std::nullopt;
    if (!engagements || engagements->empty())
        return ZRAPIError::incorrectResponseError();
    return engagements->front();
}

} // namespace

MobileEngagementsAPI::MobileEngagementsAPI(std::shared_ptr<ZRAPIClientProtocol> client)
    : MobileEngagementsAPI(std::move(client), SessionCache::sharedInstance()) {}

MobileEngagementsAPI::MobileEngagementsAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                           SessionCache& session)
    : client(std::move(client)), session_(session) {}

void MobileEngagementsAPI::postEngagement(const ZRFeedContentItem& item,
                                          const QVariantMap& parameters, Completion completion) {
    const std::optional<QString> programId = session_.programIdString();
    const std::optional<QUrl> trackableURL = url(parameters, Constants::trackableURL);
    const std::optional<QString> shareChannel = text(parameters, Constants::shareChannel);
    const std::optional<QString> contentChannelId = text(parameters, Constants::contentChannelId);
    if (!programId || !trackableURL || !shareChannel || !contentChannelId) {
        completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const QVariantMap shareIntent = {
        {u"channel"_qs, *shareChannel},
        {u"trackable_url"_qs, trackableURL->toString(QUrl::FullyEncoded)},
    };
    const QVariantMap engagement = {
        {u"content_channel_id"_qs, *contentChannelId},
        {u"share_intents_attributes"_qs, QVariantList{shareIntent}},
    };
    const net::RequestParameters body = {{u"program"_qs, *programId},
                                         {u"engagements"_qs, QVariantList{engagement}}};
    client->post(
        u"contents/"_qs + QString::number(item.Id) + u"/engagements"_qs,
        ZRAPIClientProtocol::Parameters(body),
        [completion](const std::optional<QJsonValue>& answer) {
            completion(firstEngagement(answer));
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(error ? *error : ZRAPIError::incorrectResponseError());
        });
}

} // namespace ferrolin
