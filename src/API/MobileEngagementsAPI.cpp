/*
 * Turns the caller's loose parameter map into one engagement request and reads the first
 * engagement back from the answer. The parameters are checked before the program, and each check
 * that fails uses the reply once and ends the call. Only then is the nested body built and sent,
 * with no context, since nothing of the answer is kept here.
 */
#include "API/MobileEngagementsAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"

#include <QUrl>

namespace ferrolin {

namespace {

// The stored type must be text exactly; nothing is converted. A number 12 gives none, although
// QVariant could turn it into "12", and so does a missing key. An empty text is accepted.
std::optional<QString> text(const QVariantMap& parameters, const char* key) {
    const QVariant value = parameters.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Strict in the same way: an address given as text gives none, because only a stored QUrl counts.
// Validity is checked too, as an empty QUrl has the right type but is not valid.
std::optional<QUrl> url(const QVariantMap& parameters, const char* key) {
    const QVariant value = parameters.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QUrl || !value.toUrl().isValid())
        return std::nullopt;
    return value.toUrl();
}

MobileEngagement firstEngagementOf(const std::optional<QJsonValue>& body) {
    const std::optional<std::vector<MobileEngagement>> engagements =
        MobileEngagement::engagements(Endpoint::bodyObject(body));
    // Both cases must throw before front() is reached, which is undefined on an empty vector.
    // Further engagements in the answer are ignored, since the request carries just one.
    if (!engagements || engagements->empty())
        throw ZRAPIError::incorrectResponseError();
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
    const EndpointReply<MobileEngagement> reply =
        resultReply<MobileEngagement>(std::move(completion));
    const std::optional<QUrl> trackableURL = url(parameters, Constants::trackableURL);
    const std::optional<QString> shareChannel = text(parameters, Constants::shareChannel);
    const std::optional<QString> contentChannelId = text(parameters, Constants::contentChannelId);
    if (!trackableURL || !shareChannel || !contentChannelId) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    // The URL travels as text in its fully encoded form, so a space in its path goes out as %20.
    const QVariantMap shareIntent = {
        {u"channel"_qs, *shareChannel},
        {u"trackable_url"_qs, trackableURL->toString(QUrl::FullyEncoded)},
    };
    const QVariantMap engagement = {
        {u"content_channel_id"_qs, *contentChannelId},
        {u"share_intents_attributes"_qs, QVariantList{shareIntent}},
    };
    // For an item whose Id is 42 the path is "contents/42/engagements". The engagement goes in a
    // list of one, as does its share intent.
    Endpoint::send<MobileEngagement>(
        *client, nullptr,
        {.method = u"POST"_qs,
         .path = u"contents/"_qs + QString::number(item.Id) + u"/engagements"_qs,
         .parameters = net::RequestParameters{{u"program"_qs, *programId},
                                              {u"engagements"_qs, QVariantList{engagement}}},
         .mapBody = firstEngagementOf,
         .defaultError = ZRAPIError::incorrectResponseError()},
        reply);
}

} // namespace ferrolin
