// The client of the service's member profiles in the current program: fetches a profile (and
// keeps the member's own in the session) and the channels a member follows, sends an edited
// profile and uploads a new avatar.
//
// A completion runs exactly once (when given): on the main queue, or before the call returns
// when there is no current program to ask in. The promises settle the same way. Nothing is
// retried.
#pragma once

#include "API/ClientContext.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/ProfileModel.h"
#include "Models/ZRAPIError.h"
#include "platform/async/Promise.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class SessionCache;
class ZRFeedCallToActionItem;

class ProfileAPI {
public:
    using ProfileCompletion = std::function<void(const std::optional<ProfileModel>& profile,
                                                 const std::optional<ZRAPIError>& error)>;
    using FollowedChannels = std::vector<std::shared_ptr<ZRFeedCallToActionItem>>;
    using FollowingChannelsCompletion = std::function<void(
        const std::optional<FollowedChannels>& channels, const std::optional<ZRAPIError>& error)>;

    struct Errors {
        static QString invalidCurrentProgramId() { return u"Invalid current program ID"_qs; }
        static QString invalidProfileResponse() { return u"Invalid profile response structure"_qs; }
        static QString invalidFollowingResponse() {
            return u"Invalid following channel response structure"_qs;
        }
        static QString unknown() { return u"Unknown error"_qs; }
    };

    ProfileAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// The id of the session's current program, read on every call.
    std::optional<qint64> currentProgramId() const;

    /// GET "profiles/<userId>" with the program id and the screen width. The member's own
    /// profile (the membership's advocate id) replaces the session's.
    void getProfile(qint64 userId, ProfileCompletion completion = nullptr);
    /// GET "profiles/<userId>/contents/following": the cards of the answer's first carousel
    /// (none when the answer lists nothing); an answer listing anything but carousels is
    /// refused. The carousel is not paged: its lists are read up to BoundedAnswer's bound,
    /// which only keeps an answer listing 100,000 from blocking the screen. The answer's list
    /// is read one element at a time, and only the carousel shown and an element that refuses
    /// the answer are kept to be read with it.
    void getFollowingChannels(qint64 userId, FollowingChannelsCompletion completion);
    /// The cards of the first carousel that `body` lists; throws when it lists anything but
    /// carousels (elements that make no item aside).
    static FollowedChannels followedChannelsOf(const QJsonObject& body);
    /// PUT "profiles/<userId>" with the profile's fields and the program id; the service's
    /// profile as it stored it. The session is left alone: the caller decides.
    async::Promise<ProfileModel> updateProfile(const ProfileModel& profile);
    /// POST "profiles/<userId>/avatar": `imageData` as the one file part "avatar"
    /// ("image.jpg", image/jpeg), unchanged.
    async::Promise<void> uploadAvatar(qint64 userId, const QByteArray& imageData);

private:
    net::RequestParameters programParameters(qint64 programId) const;
    /// The profile of `userId` that `body` holds; an answer that is no profile, or that is
    /// another member's, throws the invalid-profile error.
    static ProfileModel profileOf(qint64 userId, const std::optional<QJsonValue>& body);

    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
