// Fills in what a signed-in member's stored data lacks before the tab bar shows: the current
// program (when it is missing or stored without its colour or e-mail preference address), the
// membership, the channel list and the member's profile, then always the assistant's bootstrap,
// one request after the other. The first failure ends the run; what earlier steps stored stays.
#pragma once

#include "Models/ZRAPIError.h"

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
                         AssistantAPIBootstrapProtocol& assistantAPI);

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
    AssistantAPIBootstrapProtocol& assistantAPI_;
};

} // namespace ferrolin
