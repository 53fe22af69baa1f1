// Fills in what a signed-in member's stored data lacks before the tab bar shows: the current
// program (when it is missing or stored without its colour or e-mail preference address), the
// membership, the channel list and the member's profile, then always the assistant's
// configuration, one request after the other. The first failure ends the run; what earlier
// steps stored stays.
#pragma once

#include "API/ZRAPIError.h"

#include <functional>
#include <optional>

namespace ferrolin {

class AssistantAPIBootstrapProtocol;
class ContentChannelsAPI;
class ProfileAPI;
class ProgramMembershipAPIProtocol;
class ProgramsAPI;
class SessionCache;

class UserMigrationService {
public:
    using Completion = std::function<void(bool success, const std::optional<ZRAPIError>& error)>;

    /// Over the shared clients and session; never released.
    static UserMigrationService& shared();

    UserMigrationService(SessionCache& session, ProgramsAPI& programsAPI,
                         ProgramMembershipAPIProtocol& programMembershipAPI,
                         ContentChannelsAPI& channelsAPI, ProfileAPI& profileAPI,
                         AssistantAPIBootstrapProtocol& assistantApi,
                         std::function<void()> identifyMember);

    /// Runs the steps; `completion` runs exactly once, on the main queue: (true, none) after
    /// the last step, or (false, the failing step's error) at the first failure.
    void migrateUser(Completion completion);

private:
    void refreshProgramIfNeeded(std::function<void(const std::optional<ZRAPIError>&)> done);
    void refreshMembershipIfNeeded(std::function<void(const std::optional<ZRAPIError>&)> done);
    void refreshChannelsIfNeeded(std::function<void(const std::optional<ZRAPIError>&)> done);
    void refreshProfileIfNeeded(std::function<void(const std::optional<ZRAPIError>&)> done);
    void refreshAssistantBootstrap(std::function<void(const std::optional<ZRAPIError>&)> done);

    SessionCache& session_;
    ProgramsAPI& programsAPI_;
    ProgramMembershipAPIProtocol& programMembershipAPI_;
    ContentChannelsAPI& channelsAPI_;
    ProfileAPI& profileAPI_;
    AssistantAPIBootstrapProtocol& assistantApi_;
    /// Identifies the member to analytics once a fetched profile is stored.
    std::function<void()> identifyMember_;
};

} // namespace ferrolin
