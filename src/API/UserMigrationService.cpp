/*
 * Runs five refresh steps in a fixed order, each of which reports through a callback whether the
 * next may start. Four of them first look at stored data and finish without a request if it is
 * there; the assistant's bootstrap is requested on every run. Steps pass data to each other only
 * through the session and the stored channels, not through arguments. The order therefore matters:
 * the profile step reads the membership that an earlier step made sure of.
 */
#include "API/UserMigrationService.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV2.h"
#include "API/AssistantAPI.h"
#include "API/ContentChannelsAPI.h"
#include "API/ProfileAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/ProgramsAPI.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/Channel.h"
#include "platform/foundation/DispatchQueue.h"

#include <memory>
#include <vector>

namespace ferrolin {

namespace {

using Done = std::function<void(const std::optional<ZRAPIError>&)>;
using Step = std::function<void(Done)>;

/// Runs `steps` from `index` one after the other; the first error (or the end) completes.
void runSteps(std::shared_ptr<std::vector<Step>> steps, size_t index,
              UserMigrationService::Completion completion) {
    // With five steps, index 5 means all have succeeded. If step 2 fails, steps 3 and 4 are not
    // started and completion gets that step's error.
    if (index == steps->size()) {
        completion(true, std::nullopt);
        return;
    }
    (*steps)[index]([steps, index, completion](const std::optional<ZRAPIError>& error) {
        // Every step ends on the main queue, also one that found its data present at once.
        foundation::DispatchQueue::main().async([steps, index, completion, error] {
            if (error)
                completion(false, error);
            else
                runSteps(steps, index + 1, completion);
        });
    });
}

} // namespace

// The API objects are created before the service because it keeps references to them. Function
// statics are set up once, on the first call, even when several threads arrive together.
UserMigrationService& UserMigrationService::shared() {
    static ProgramMembershipAPI* membershipAPI =
        new ProgramMembershipAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    static ProfileAPI* profileAPI =
        new ProfileAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    static AssistantAPI* assistantAPI =
        new AssistantAPI(APIClientUnversioned::shared(), SessionCache::sharedInstance());
    static UserMigrationService* service = new UserMigrationService(
        SessionCache::sharedInstance(), ProgramsAPI::shared(), *membershipAPI,
        ContentChannelsAPI::shared(), *profileAPI, *assistantAPI,
        [] { ZRAnalytics::shared()->ensureUserIdentifiedForTracking(); });
    return *service;
}

// All the references are borrowed and must outlive the service.
UserMigrationService::UserMigrationService(SessionCache& session, ProgramsAPI& programsAPI,
                                           ProgramMembershipAPIProtocol& programMembershipAPI,
                                           ContentChannelsAPI& channelsAPI, ProfileAPI& profileAPI,
                                           AssistantAPIBootstrapProtocol& assistantApi,
                                           std::function<void()> identifyMember)
    : session_(session), programsAPI_(programsAPI), programMembershipAPI_(programMembershipAPI),
      channelsAPI_(channelsAPI), profileAPI_(profileAPI), assistantApi_(assistantApi),
      identifyMember_(std::move(identifyMember)) {}

// The steps capture this object by plain pointer, so it must stay alive until completion has run.
// The list is shared because each pending callback needs it after this function has returned.
// Nothing prevents two runs at the same time; each has its own list.
void UserMigrationService::migrateUser(Completion completion) {
    auto steps = std::make_shared<std::vector<Step>>(std::vector<Step>{
        [this](Done done) { refreshProgramIfNeeded(std::move(done)); },
        [this](Done done) { refreshMembershipIfNeeded(std::move(done)); },
        [this](Done done) { refreshChannelsIfNeeded(std::move(done)); },
        [this](Done done) { refreshProfileIfNeeded(std::move(done)); },
        [this](Done done) { refreshAssistantBootstrap(std::move(done)); },
    });
    runSteps(steps, 0, std::move(completion));
}

// A stored program is enough only if it has both its colour and its e-mail preference address; one
// lacking either is fetched again.
void UserMigrationService::refreshProgramIfNeeded(Done done) {
    const std::optional<Program>& program = session_.program();
    if (program && program->primaryColor && program->emailPreferenceUrl) {
        done(std::nullopt);
        return;
    }
    // The program itself is ignored here, as later steps look at the session and not at this
    // answer.
    programsAPI_.getCurrentProgram([done](const std::optional<Program>&,
                                          const std::optional<ZRAPIError>& error) { done(error); });
}

void UserMigrationService::refreshMembershipIfNeeded(Done done) {
    if (session_.programMembership()) {
        done(std::nullopt);
        return;
    }
    programMembershipAPI_.getCurrentMembership(
        [done](const ProgramMembershipAPIProtocol::Result& result) {
            // The result holds either a membership or an error, and only the error is of interest
            // to the run.
            if (const ZRAPIError* error = std::get_if<ZRAPIError>(&result))
                done(*error);
            else
                done(std::nullopt);
        });
}

// Having a default channel stands for having the channel list; without one the whole list is
// fetched.
void UserMigrationService::refreshChannelsIfNeeded(Done done) {
    if (Channel::defaultChannel()) {
        done(std::nullopt);
        return;
    }
    channelsAPI_.fetchChannels([done](const std::optional<ZRAPIError>& error) { done(error); });
}

void UserMigrationService::refreshProfileIfNeeded(Done done) {
    if (session_.profile()) {
        done(std::nullopt);
        return;
    }
    // Read again from the session although the membership step has succeeded, because the session
    // can change between steps. Without a membership there is no member id to ask for, so the run
    // ends with an error.
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    if (!membership) {
        done(ZRAPIError::incorrectRequestError());
        return;
    }
    // Copied so that the answer's callback does not reach into the service for it.
    const std::function<void()> identify = identifyMember_;
    profileAPI_.getProfile(membership->advocateID,
                           [done, identify](const std::optional<ProfileModel>&,
                                            const std::optional<ZRAPIError>& error) {
                               // The member is identified only after a successful fetch, and
                               // before done lets the next step start. A profile that was already
                               // stored skips this, and an empty function is allowed.
                               if (!error && identify)
                                   identify();
                               done(error);
                           });
}

// Has no stored-data check, so a failure here fails the run even when everything else was present.
void UserMigrationService::refreshAssistantBootstrap(Done done) {
    assistantApi_.getBootstrap([done](const std::optional<AssistantBootstrapResponseCodable>&,
                                      const std::optional<ZRAPIError>& error) { done(error); });
}

} // namespace ferrolin
