// The signed-in session as the whole app sees it: the credentials (session id and sign-on
// cookies, in the keychain), the current program, the member's membership and profile, the
// bootstrap answer and the last program-list lookup, the assistant's bootstrap answer, the
// programs with biometric unlock set up or declined, whether the session came from single
// sign-on, and the program that a sign-in under way is aimed at.
//
// Every assignment is written through to the shared user defaults at once (synchronized where
// another process must see it), so a restarted app finds the session again and the share
// extension, which calls getSessionFromDefaults() before it checks the session, sees what the
// app stored. Creation only reads. A process does not notice the other process's writes until
// it reads again. No locking: use it from one thread (the main thread).
//
// Whenever the member that analytics should name changes (sign-in, program switch, sign-out,
// reload), the member-changed handler runs once, so events tracked afterwards never go out
// under the previous member. The shared instance's handler identifies through the shared
// analytics wrapper.
#pragma once

#include "Lib/AnalyticsMember.h"
#include "Lib/Credentials.h"
#include "Lib/LogoutReason.h"
#include "Models/AssistantBootstrapResponseCodable.h"
#include "Models/BootstrapModel.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ProgramsListAPIParams.h"
#include "platform/storage/ArchiveValue.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <set>

namespace ferrolin {

class Persister;

class SessionCache {
public:
    struct Constants {
        static constexpr const char* programPersisterKey = "program";
        static constexpr const char* programMembershipPersisterKey = "programMembership";
        static constexpr const char* profilePersisterKey = "profile";
        static constexpr const char* allProgramsPersisterKey = "allProgramsKey";
        static constexpr const char* bootstrapModelPersisterKey = "bootstrapModel";
        static constexpr const char* programsListAPIParamsPersisterKey = "programsListAPIParams";
        static constexpr const char* programIdsWithBiometricsConfiguredKey =
            "programIdsWithBiometricsConfigured";
        static constexpr const char* programIdsWithBiometricsDeniedKey =
            "programIdsWithBiometricsDenied";
        static constexpr const char* ssoSessionKey = "ssoSession";
        static constexpr const char* authenticatonProgramKey = "authenticationProgram";
        static constexpr const char* assistantBootstrap = "assistantBootstrap";
    };
    using MemberChangedHandler = std::function<void()>;

    /// The process's session, created on first use and never released; its member-changed
    /// handler identifies the member through the shared analytics wrapper.
    static SessionCache& sharedInstance();

    /// Reads the credentials and every stored value that creation restores; writes nothing.
    /// The app uses sharedInstance(); tests and a second reader make their own.
    explicit SessionCache(MemberChangedHandler memberChanged = {});

    /// The session id; assigning one (even the same, even none) also clears the membership and
    /// the profile, which belong to the previous session.
    const std::optional<QString>& sessionId() const { return credentials_.sessionId(); }
    void setSessionId(const std::optional<QString>& sessionId);
    const std::optional<QList<net::HTTPCookie>>& ssoCookies() const {
        return credentials_.ssoCookies();
    }
    void setSsoCookies(const std::optional<QList<net::HTTPCookie>>& cookies);
    /// Whether a session id is held.
    bool hasPersistedSession() const { return credentials_.hasPersistedSession(); }

    /// The app's display name ("CFBundleDisplayName"), fixed at creation.
    const std::optional<QString>& appName() const { return appName_; }

    const std::optional<Program>& program() const { return program_; }
    /// The current program's id as the service's parameters take it; nothing without one.
    std::optional<QString> programIdString() const {
        return program_ ? program_->programIdString() : std::nullopt;
    }
    void setProgram(const std::optional<Program>& program);
    /// Not restored at creation: only getSessionFromDefaults() reads it back.
    const std::optional<AssistantBootstrapResponseCodable>& assistantBootstrap() const {
        return assistantBootstrap_;
    }
    void setAssistantBootstrap(const std::optional<AssistantBootstrapResponseCodable>& value);
    /// Sets `value` and stores `archive`, which `assistantBootstrapArchive` made of it (on any
    /// thread, so a long answer is not written out on the main thread); none stores nothing.
    void setAssistantBootstrap(const AssistantBootstrapResponseCodable& value,
                               const std::optional<QByteArray>& archive);
    /// What the session stores for `value`; none for a value that makes no property list.
    static std::optional<QByteArray>
    assistantBootstrapArchive(const AssistantBootstrapResponseCodable& value);
    const std::optional<ProgramMembership>& programMembership() const { return programMembership_; }
    void setProgramMembership(const std::optional<ProgramMembership>& membership);
    const std::optional<ProfileModel>& profile() const { return profile_; }
    void setProfile(const std::optional<ProfileModel>& profile);
    const std::optional<BootstrapModel>& bootstrapModel() const { return bootstrapModel_; }
    void setBootstrapModel(const std::optional<BootstrapModel>& model);
    const std::optional<ProgramsListAPIParams>& programsListAPIParams() const {
        return programsListAPIParams_;
    }
    void setProgramsListAPIParams(const std::optional<ProgramsListAPIParams>& params);

    const std::set<qint64>& programIdsWithBiometricsConfigured() const {
        return programIdsWithBiometricsConfigured_;
    }
    void setProgramIdsWithBiometricsConfigured(const std::set<qint64>& ids);
    const std::set<qint64>& programIdsWithBiometricsDenied() const {
        return programIdsWithBiometricsDenied_;
    }
    void setProgramIdsWithBiometricsDenied(const std::set<qint64>& ids);

    bool ssoSession() const { return ssoSession_; }
    void setSsoSession(bool ssoSession);
    /// Written on assignment but never read back from the store.
    const std::optional<Program>& authenticationProgram() const { return authenticationProgram_; }
    void setAuthenticationProgram(const std::optional<Program>& program);

    /// Ends the session: drops the current program's id from both biometric sets, deletes the
    /// credentials, clears membership, profile, program and assistant answer, the program-list
    /// lookup unless switching program, and the bootstrap answer only for `userAction`.
    void resetCache(LogoutReason reason = LogoutReason::userAction);
    /// The program of a deep link whose second path name is a slug of the stored map of all
    /// programs; else the authentication program; nothing without a map or for a short path.
    std::optional<Program> programFromDeepLink(const QUrl& url);
    /// Reads every session value again from the store (and the session id from the keychain),
    /// writing each back through its setter.
    void getSessionFromDefaults();

    /// Who analytics should name now: the membership's id, the profile's user id, and the
    /// program's id, name and brand.
    AnalyticsMember analyticsMember() const;

private:
    void restoreStoredValues();
    void persistArchive(const QString& key, const storage::ArchiveValue& value,
                        bool synchronize = true);
    void persistIds(const QString& key, const std::set<qint64>& ids);
    std::set<qint64> storedIds(const QString& key);
    template <typename T> std::optional<T> storedObject(const char* key);
    void memberMayHaveChanged();

    Credentials credentials_;
    Persister& persister_;
    std::optional<QString> appName_;
    std::optional<Program> program_;
    std::optional<AssistantBootstrapResponseCodable> assistantBootstrap_;
    std::optional<ProgramMembership> programMembership_;
    std::optional<ProfileModel> profile_;
    std::optional<BootstrapModel> bootstrapModel_;
    std::optional<ProgramsListAPIParams> programsListAPIParams_;
    std::set<qint64> programIdsWithBiometricsConfigured_;
    std::set<qint64> programIdsWithBiometricsDenied_;
    bool ssoSession_ = false;
    std::optional<Program> authenticationProgram_;

    MemberChangedHandler memberChanged_;
    AnalyticsMember identifiedMember_;
    int batchDepth_ = 0; // while above 0, a reset or reload is under way: identify at its end
};

} // namespace ferrolin
