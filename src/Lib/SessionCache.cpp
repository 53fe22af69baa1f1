/*
 * Keeps the signed-in session in memory and mirrors it into the shared defaults through the one
 * `Persister`; the session id and cookies go to the credentials object instead. Creation fills the
 * fields straight from the store, while getSessionFromDefaults() goes through the setters. The
 * setters of program, membership and profile end in memberMayHaveChanged(), which compares the
 * present member with the last one noted and calls the handler on a difference. Operations that
 * change several of these parts hold a Batch, so the handler sees the final state and not one
 * halfway.
 */
#include "Lib/SessionCache.h"

#include "Lib/Persister.h"
#include "Lib/ZRAnalytics.h"

#include "platform/foundation/Bundle.h"

#include <exception>

namespace ferrolin {

using storage::ArchiveValue;

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

std::optional<QString> displayName() {
    const QVariant name =
        foundation::Bundle::main().objectForInfoDictionaryKey(u"CFBundleDisplayName"_qs);
    // A value of another type counts as no name; without this check toString() would turn a number
    // into text.
    if (name.typeId() != QMetaType::QString)
        return std::nullopt;
    return name.toString();
}

// The names of a URL's path in the platform's manner: "/" first for an absolute path, then each
// non-empty segment.
QStringList pathComponents(const QUrl& url) {
    const QString path = url.path();
    QStringList components;
    if (path.startsWith(u'/'))
        components << u"/"_qs;
    // "/programs/acme/" gives "/", "programs", "acme": skipping empty parts keeps doubled or
    // trailing slashes from shifting the positions that programFromDeepLink() reads.
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts))
        components << segment;
    return components;
}

// Compares the same five fields that analyticsMember() fills. A field added there must be added
// here too, or a change in it alone would not reach the handler.
bool sameMember(const AnalyticsMember& a, const AnalyticsMember& b) {
    return a.membershipId == b.membershipId && a.profileUserId == b.profileUserId &&
           a.programId == b.programId && a.programName == b.programName && a.brandId == b.brandId;
}

// Runs the member check once when the outermost reset or reload ends.
class Batch {
public:
    Batch(int& depth, std::function<void()> atEnd) : depth_(depth), atEnd_(std::move(atEnd)) {
        ++depth_;
    }
    ~Batch() {
        // The count drops before the callback runs, because memberMayHaveChanged() returns at once
        // while it is above 0. With two nested batches the inner one takes it from 2 to 1 and
        // stays silent; the outer one reaches 0 and checks.
        if (--depth_ == 0)
            atEnd_();
    }
    // A copy would lower the count a second time for a single increment.
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    // Refers to the session's own counter, so a batch must not outlive the session.
    int& depth_;
    std::function<void()> atEnd_;
};

} // namespace

SessionCache& SessionCache::sharedInstance() {
    static SessionCache* instance =
        new SessionCache([] { ZRAnalytics::shared()->ensureUserIdentifiedForTracking(); });
    return *instance;
}

SessionCache::SessionCache(MemberChangedHandler memberChanged)
    : persister_(Persister::shared()), appName_(displayName()),
      memberChanged_(std::move(memberChanged)) {
    restoreStoredValues();
    // Whoever identifies at launch reads this same member; only later changes need a call.
    identifiedMember_ = analyticsMember();
}

template <typename T> std::optional<T> SessionCache::storedObject(const char* name) {
    const std::optional<ArchiveValue> stored = persister_.data(key(name));
    if (!stored)
        return std::nullopt;
    // A null pointer means the archive holds something other than a `T`, which reads the same as
    // nothing stored.
    const std::shared_ptr<const T> object = stored->objectAs<T>();
    if (!object)
        return std::nullopt;
    return *object;
}

std::set<qint64> SessionCache::storedIds(const QString& name) {
    const std::optional<ArchiveValue> stored = persister_.data(name);
    if (!stored || stored->kind() != ArchiveValue::Kind::Set)
        return {};
    std::set<qint64> ids;
    for (const ArchiveValue& item : stored->items()) {
        // One item that is not an integer voids the whole set instead of being skipped, so a
        // caller gets the complete stored set or an empty one.
        if (item.kind() != ArchiveValue::Kind::Integer)
            return {};
        ids.insert(item.toInteger());
    }
    return ids;
}

// Assigns the fields directly: the setters would write each value back and run the member check
// before the constructor has noted whom it starts with.
void SessionCache::restoreStoredValues() {
    program_ = storedObject<Program>(Constants::programPersisterKey);
    programMembership_ = storedObject<ProgramMembership>(Constants::programMembershipPersisterKey);
    profile_ = storedObject<ProfileModel>(Constants::profilePersisterKey);
    bootstrapModel_ = storedObject<BootstrapModel>(Constants::bootstrapModelPersisterKey);
    programsListAPIParams_ =
        storedObject<ProgramsListAPIParams>(Constants::programsListAPIParamsPersisterKey);
    programIdsWithBiometricsConfigured_ =
        storedIds(key(Constants::programIdsWithBiometricsConfiguredKey));
    programIdsWithBiometricsDenied_ = storedIds(key(Constants::programIdsWithBiometricsDeniedKey));
    ssoSession_ = persister_.boolean(key(Constants::ssoSessionKey));
}

void SessionCache::persistArchive(const QString& name, const ArchiveValue& value,
                                  bool synchronize) {
    // A null value stands for "none" and removes the key, so the next read finds nothing rather
    // than an archive of null.
    if (value.isNull())
        persister_.removeObject(name);
    else
        persister_.persistObject(value, name);
    if (synchronize)
        persister_.synchronize();
}

void SessionCache::persistIds(const QString& name, const std::set<qint64>& ids) {
    // An empty set is still stored, as an archive of an empty set; storedIds() returns the same
    // for that as for a missing key.
    ArchiveValue::Items items;
    for (qint64 id : ids)
        items.emplace_back(id);
    persister_.persistObject(ArchiveValue::set(items), name);
    persister_.synchronize();
}

void SessionCache::setSessionId(const std::optional<QString>& sessionId) {
    credentials_.setSessionId(sessionId);
    // A membership or profile belongs to the session that fetched it.
    Batch batch(batchDepth_, [this] { memberMayHaveChanged(); });
    // Each of these two setters asks for a member check. Without the batch the handler could run
    // twice, the first time with the membership gone but the old profile's user id still in place.
    setProgramMembership(std::nullopt);
    setProfile(std::nullopt);
}

void SessionCache::setSsoCookies(const std::optional<QList<net::HTTPCookie>>& cookies) {
    credentials_.setSsoCookies(cookies);
}

void SessionCache::setProgram(const std::optional<Program>& program) {
    program_ = program;
    persistArchive(key(Constants::programPersisterKey),
                   program ? ArchiveValue(std::make_shared<Program>(*program)) : ArchiveValue());
    // Comes after both the field and the store are updated, so a handler that reads either finds
    // the new program.
    memberMayHaveChanged();
}

void SessionCache::setAssistantBootstrap(
    const std::optional<AssistantBootstrapResponseCodable>& value) {
    if (value) {
        setAssistantBootstrap(*value, assistantBootstrapArchive(*value));
        return;
    }
    assistantBootstrap_ = std::nullopt;
    persister_.removeObject(key(Constants::assistantBootstrap));
    persister_.synchronize();
}

void SessionCache::setAssistantBootstrap(const AssistantBootstrapResponseCodable& value,
                                         const std::optional<QByteArray>& archive) {
    assistantBootstrap_ = value;
    // A value that makes no property list is not stored; the key keeps what it held.
    if (archive)
        persister_.persistArchive(*archive, key(Constants::assistantBootstrap));
    persister_.synchronize();
}

std::optional<QByteArray>
SessionCache::assistantBootstrapArchive(const AssistantBootstrapResponseCodable& value) {
    // A null inside the JSON makes archivedJSON() throw. Turning that into an absent archive lets
    // the setter keep the value in memory and leave the store alone.
    try {
        // Its JSON as the dictionary it stores, with no variant per element of its lists.
        return Persister::archivedJSON(value.toJSON());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SessionCache::setProgramMembership(const std::optional<ProgramMembership>& membership) {
    programMembership_ = membership;
    persistArchive(key(Constants::programMembershipPersisterKey),
                   membership ? ArchiveValue(std::make_shared<ProgramMembership>(*membership))
                              : ArchiveValue());
    memberMayHaveChanged();
}

void SessionCache::setProfile(const std::optional<ProfileModel>& profile) {
    profile_ = profile;
    persistArchive(key(Constants::profilePersisterKey),
                   profile ? ArchiveValue(std::make_shared<ProfileModel>(*profile))
                           : ArchiveValue());
    memberMayHaveChanged();
}

void SessionCache::setBootstrapModel(const std::optional<BootstrapModel>& model) {
    // No member check follows, since analyticsMember() takes nothing from the bootstrap answer.
    bootstrapModel_ = model;
    persistArchive(key(Constants::bootstrapModelPersisterKey),
                   model ? ArchiveValue(std::make_shared<BootstrapModel>(*model)) : ArchiveValue());
}

void SessionCache::setProgramsListAPIParams(const std::optional<ProgramsListAPIParams>& params) {
    programsListAPIParams_ = params;
    persistArchive(key(Constants::programsListAPIParamsPersisterKey),
                   params ? ArchiveValue(std::make_shared<ProgramsListAPIParams>(*params))
                          : ArchiveValue());
}

void SessionCache::setProgramIdsWithBiometricsConfigured(const std::set<qint64>& ids) {
    programIdsWithBiometricsConfigured_ = ids;
    persistIds(key(Constants::programIdsWithBiometricsConfiguredKey), ids);
}

void SessionCache::setProgramIdsWithBiometricsDenied(const std::set<qint64>& ids) {
    programIdsWithBiometricsDenied_ = ids;
    persistIds(key(Constants::programIdsWithBiometricsDeniedKey), ids);
}

void SessionCache::setSsoSession(bool ssoSession) {
    ssoSession_ = ssoSession;
    // False is stored as a value rather than by removing the key, and no synchronize() follows.
    persister_.setBool(ssoSession, key(Constants::ssoSessionKey));
}

void SessionCache::setAuthenticationProgram(const std::optional<Program>& program) {
    authenticationProgram_ = program;
    persistArchive(key(Constants::authenticatonProgramKey),
                   program ? ArchiveValue(std::make_shared<Program>(*program)) : ArchiveValue(),
                   false);
}

void SessionCache::resetCache(LogoutReason reason) {
    Batch batch(batchDepth_, [this] { memberMayHaveChanged(); });
    if (program_) {
        // Must be read before setProgram() clears the program further down. With program 7 and
        // configured ids 3 and 7, only 3 remains; an id that is in neither set changes nothing.
        // Without a current program both sets stay as they are.
        const qint64 id = program_->programId;
        std::set<qint64> configured = programIdsWithBiometricsConfigured_;
        configured.erase(id);
        setProgramIdsWithBiometricsConfigured(configured);
        std::set<qint64> denied = programIdsWithBiometricsDenied_;
        denied.erase(id);
        setProgramIdsWithBiometricsDenied(denied);
    }
    credentials_.reset();
    setProgramMembership(std::nullopt);
    setProfile(std::nullopt);
    setProgram(std::nullopt);
    setAssistantBootstrap(std::nullopt);
    // A program switch keeps both the lookup and the bootstrap answer, `userAction` clears both,
    // and any other reason clears the lookup but keeps the bootstrap answer.
    if (reason != LogoutReason::switchToNewProgram)
        setProgramsListAPIParams(std::nullopt);
    if (reason == LogoutReason::userAction)
        setBootstrapModel(std::nullopt);
}

std::optional<Program> SessionCache::programFromDeepLink(const QUrl& url) {
    const QStringList components = pathComponents(url);
    const std::optional<ArchiveValue> stored =
        persister_.data(key(Constants::allProgramsPersisterKey));
    if (!stored || stored->kind() != ArchiveValue::Kind::Dictionary)
        return std::nullopt;
    // One entry that is not a program voids the whole map. This pass is also what allows the match
    // below to be dereferenced without a null check.
    for (const auto& [slug, value] : stored->entries()) {
        if (!value.objectAs<Program>())
            return std::nullopt;
    }
    // The leading "/" counts as a component: "/programs/acme" has three, with the slug "acme" at
    // index 2, while "/acme" has two and yields nothing, not even the authentication program.
    if (components.size() < 3)
        return std::nullopt;
    const auto found = stored->entries().find(components.at(2));
    if (found != stored->entries().end())
        return *found->second.objectAs<Program>();
    return authenticationProgram_;
}

void SessionCache::getSessionFromDefaults() {
    Batch batch(batchDepth_, [this] { memberMayHaveChanged(); });
    // A stored value that does not decode arrives here as none, so its setter removes the key from
    // the store. The same holds for the other archived objects below.
    setProgram(storedObject<Program>(Constants::programPersisterKey));
    setProgramMembership(storedObject<ProgramMembership>(Constants::programMembershipPersisterKey));
    setProfile(storedObject<ProfileModel>(Constants::profilePersisterKey));
    setBootstrapModel(storedObject<BootstrapModel>(Constants::bootstrapModelPersisterKey));
    setProgramsListAPIParams(
        storedObject<ProgramsListAPIParams>(Constants::programsListAPIParamsPersisterKey));
    setProgramIdsWithBiometricsConfigured(
        storedIds(key(Constants::programIdsWithBiometricsConfiguredKey)));
    setProgramIdsWithBiometricsDenied(storedIds(key(Constants::programIdsWithBiometricsDeniedKey)));
    setSsoSession(persister_.boolean(key(Constants::ssoSessionKey)));
    std::optional<AssistantBootstrapResponseCodable> assistant;
    try {
        assistant = persister_.retrieve<AssistantBootstrapResponseCodable>(
            key(Constants::assistantBootstrap));
    } catch (const std::exception&) {
        // Nothing stored, or something that is no assistant answer: there is none.
    }
    // Also reached after a failed read, and then with none, which removes whatever the key held.
    setAssistantBootstrap(assistant);
    // Not through setSessionId: the membership and profile just read stay.
    credentials_.sessionIdFromKeychain();
}

AnalyticsMember SessionCache::analyticsMember() const {
    // Parts that are absent leave their fields at the defaults, so signing out changes the member
    // just as signing in does.
    AnalyticsMember member;
    if (programMembership_)
        member.membershipId = programMembership_->id;
    if (profile_)
        member.profileUserId = profile_->userId;
    if (program_) {
        member.programId = program_->programIdString();
        member.programName = program_->name;
        member.brandId = program_->brandId;
    }
    return member;
}

void SessionCache::memberMayHaveChanged() {
    // Nothing is lost by returning here: the outermost batch calls this method again once the
    // count is back at 0.
    if (batchDepth_ > 0)
        return;
    const AnalyticsMember member = analyticsMember();
    if (sameMember(member, identifiedMember_))
        return;
    // Noted before the handler runs, so a setter called from inside the handler that leaves the
    // member unchanged does not call it again.
    identifiedMember_ = member;
    if (memberChanged_)
        memberChanged_();
}

} // namespace ferrolin
