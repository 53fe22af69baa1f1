#include "API/ProfileAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"
#include "Models/JSONMapping.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedCarouselItem.h"
#include "platform/net/PageElements.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

namespace {

/// Reads one element of the followed channels' list after those before it, which found the
/// carousel shown in `first` (if any): whether this element is that carousel. Throws when it
/// refuses the answer.
bool readFollowedElement(const QJsonValue& element, std::shared_ptr<ZRFeedCarouselItem>& first) {
    if (!element.isObject())
        return false;
    const QJsonObject json = element.toObject();
    // Only the first carousel is shown: a later one is not built, since it would make a
    // carousel or nothing, and neither refuses the answer.
    if (first && JSONMapping::string(json, u"type"_qs) == u"carousel"_qs)
        return false;
    const std::shared_ptr<ZRFeedItem> item = ZRFeedItem::item(json);
    if (!item)
        return false;
    auto carousel = std::dynamic_pointer_cast<ZRFeedCarouselItem>(item);
    if (!carousel)
        throw ZRAPIError(ProfileAPI::Errors::invalidFollowingResponse());
    if (first)
        return false;
    first = std::move(carousel);
    return true;
}

/// Keeps, of the followed channels' list, the elements its reading depends on: the carousel
/// shown and the first element that refuses the answer. Every other element reads as nothing
/// there, so the answer reads the same with them left out.
void chooseFollowedElements(net::PageElements& elements) {
    std::shared_ptr<ZRFeedCarouselItem> first;
    while (const std::optional<QJsonValue> element = elements.next()) {
        try {
            if (readFollowedElement(*element, first))
                elements.keep();
        } catch (...) {
            // Read again with the answer, it refuses it the same way; what follows is not read.
            elements.keep();
            return;
        }
    }
}

} // namespace

ProfileAPI::ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session)
    : apiClient_(std::move(apiClient)), session_(session) {}

std::optional<qint64> ProfileAPI::currentProgramId() const {
    const std::optional<Program>& program = session_.program();
    return program ? std::optional<qint64>(program->programId) : std::nullopt;
}

net::RequestParameters ProfileAPI::programParameters(qint64 programId) const {
    return {{u"program_id"_qs, programId},
            {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}};
}

ProfileModel ProfileAPI::profileOf(qint64 userId, const std::optional<QJsonValue>& body) {
    std::optional<ProfileModel> profile =
        body && body->isObject() ? ProfileModel::fromJSON(body->toObject()) : std::nullopt;
    // Someone else's profile in the answer would be shown, or stored, as the one asked for.
    if (!profile || profile->userId != userId)
        throw ZRAPIError(Errors::invalidProfileResponse());
    return std::move(*profile);
}

void ProfileAPI::getProfile(qint64 userId, ProfileCompletion completion) {
    const EndpointReply<ProfileModel> reply = pairReply<ProfileModel>(std::move(completion));
    const std::optional<qint64> programId = currentProgramId();
    if (!programId) {
        reply.failed(ZRAPIError(Errors::invalidCurrentProgramId()));
        return;
    }
    Endpoint::send<ProfileModel>(*apiClient_, &context_,
                                 {.method = u"GET"_qs,
                                  .path = u"profiles/"_qs + QString::number(userId),
                                  .parameters = programParameters(*programId),
                                  .mapBody =
                                      [this, userId](const std::optional<QJsonValue>& body) {
                                          ProfileModel profile = profileOf(userId, body);
                                          const std::optional<ProgramMembership>& membership =
                                              session_.programMembership();
                                          if (membership && membership->advocateID == userId)
                                              session_.setProfile(profile);
                                          return profile;
                                      },
                                  .defaultError = std::nullopt},
                                 reply);
}

void ProfileAPI::getFollowingChannels(qint64 userId, FollowingChannelsCompletion completion) {
    const EndpointReply<FollowedChannels> reply =
        pairReply<FollowedChannels>(std::move(completion));
    const std::optional<qint64> programId = currentProgramId();
    if (!programId) {
        reply.failed(ZRAPIError(Errors::invalidCurrentProgramId()));
        return;
    }
    // Up to a thousand carousels of a thousand cards each: read on the global queue, and only
    // the carousel shown (and an element that refuses the answer) parsed with the answer.
    Endpoint::sendReadingInBackground<FollowedChannels>(
        *apiClient_, nullptr,
        {.method = u"GET"_qs,
         .path = u"profiles/"_qs + QString::number(userId) + u"/contents/following"_qs,
         .parameters = programParameters(*programId),
         .mapBody =
             [](std::optional<QJsonValue> body) {
                 if (!body || !body->isObject())
                     throw ZRAPIError(Errors::invalidFollowingResponse());
                 const QJsonObject object = body->toObject();
                 body.reset();
                 return followedChannelsOf(object);
             },
         .defaultError = std::nullopt,
         .listBounds = BoundedAnswer::unpaged().choosingPageBy(&chooseFollowedElements)},
        reply);
}

ProfileAPI::FollowedChannels ProfileAPI::followedChannelsOf(const QJsonObject& body) {
    std::shared_ptr<ZRFeedCarouselItem> first;
    for (const QJsonValue& element : ZRFeedItem::elements(body))
        readFollowedElement(element, first);
    return first ? first->cards : FollowedChannels();
}

async::Promise<ProfileModel> ProfileAPI::updateProfile(const ProfileModel& profile) {
    const std::optional<qint64> programId = currentProgramId();
    return async::Promise<ProfileModel>(
        [this, programId, profile](async::Resolver<ProfileModel> resolver) {
            if (!programId) {
                resolver.reject(ZRAPIError(Errors::invalidCurrentProgramId()));
                return;
            }
            QJsonObject fields = profile.toJSON();
            fields.insert(u"program_id"_qs, *programId);
            net::RequestParameters parameters;
            for (auto field = fields.begin(); field != fields.end(); ++field)
                parameters.append(field.key(), field.value().toVariant());
            Endpoint::send<ProfileModel>(
                *apiClient_, nullptr,
                {.method = u"PUT"_qs,
                 .path = u"profiles/"_qs + QString::number(profile.userId),
                 .parameters = std::move(parameters),
                 .mapBody =
                     [userId = profile.userId](const std::optional<QJsonValue>& body) {
                         return profileOf(userId, body);
                     },
                 .defaultError = ZRAPIError(Errors::unknown())},
                {[resolver](const ProfileModel& stored) mutable { resolver.fulfill(stored); },
                 [resolver](const std::optional<ZRAPIError>& error) mutable {
                     resolver.reject(error.value_or(ZRAPIError(Errors::unknown())));
                 }});
        });
}

async::Promise<void> ProfileAPI::uploadAvatar(qint64 userId, const QByteArray& imageData) {
    const std::optional<qint64> programId = currentProgramId();
    return async::Promise<void>(
        [this, programId, userId, imageData](async::Resolver<void> resolver) {
            if (!programId) {
                resolver.reject(ZRAPIError(Errors::invalidCurrentProgramId()));
                return;
            }
            apiClient_->post(
                u"profiles/"_qs + QString::number(userId) + u"/avatar"_qs,
                net::RequestParameters{{u"program_id"_qs, *programId}},
                [resolver](const std::optional<QJsonValue>&) mutable { resolver.fulfill(); },
                [resolver](const std::optional<ZRAPIError>& error) mutable {
                    resolver.reject(error.value_or(ZRAPIError(Errors::unknown())));
                },
                [imageData](net::MultipartFormData& form) {
                    form.appendPart(imageData, u"avatar"_qs, u"image.jpg"_qs, u"image/jpeg"_qs);
                });
        });
}

} // namespace ferrolin
