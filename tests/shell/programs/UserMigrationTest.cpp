// The launch refresh of a signed-in member against the test service: the steps run one after
// the other and the first failure ends the run.
#include "tests/shell/ShellEnvironment.h"

#include "API/UserMigrationService.h"
#include "Lib/SessionCache.h"
#include "tests/support/TestServiceValues.h"

using namespace ferrolin;
using namespace shelltest;
using testservice::Failure;

namespace {

// One request of the refresh. The name only labels failures; the method and path select both the
// request to fail and the requests to count.
struct MigrationStep {
    const char* name;
    const char* method;
    const char* path;
};

// Listed in the order in which the service must run them. The tests depend on that order: one
// compares positions with the failing step, the other takes entry 4 for the assistant. The 101 in
// the paths is the program that signIn stores.
const MigrationStep migrationSteps[] = {
    {"program", "GET", "/api/v2/programs/101"},
    {"membership", "GET", "/api/v2/program_memberships"},
    {"channels", "GET", "/api/v2/content_channels"},
    {"profile", "GET", "/api/v2/profiles/5"},
    {"assistant", "GET", "/api/v3/programs/101/users/5/assistant/bootstrap"},
};

class UserMigrationTest : public ShellTest {
protected:
    /// Signed in to program 101, stored without its e-mail preference address, so that every
    /// step has something to fetch.
    static void signIn() {
        SessionCache& session = SessionCache::sharedInstance();
        session.setSessionId(u"s-1"_qs);
        Program program = seededProgram(101);
        // The missing address is what makes the program step fetch; once it is stored, a second
        // run sends no program request.
        program.emailPreferenceUrl.reset();
        session.setProgram(program);
    }
    // Turns the completion callback into a return value by waiting until it has been called. If it
    // never comes, the result is false without an error, which neither test accepts: one requires
    // an error, the other success.
    static std::pair<bool, std::optional<ZRAPIError>> migrate() {
        std::optional<std::pair<bool, std::optional<ZRAPIError>>> outcome;
        UserMigrationService::shared().migrateUser(
            [&](bool success, const std::optional<ZRAPIError>& error) {
                EXPECT_FALSE(outcome) << "completed twice";
                outcome = {success, error};
            });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(std::pair<bool, std::optional<ZRAPIError>>{false, std::nullopt});
    }
};

TEST_F(UserMigrationTest, StopsAtTheFirstFailingStep) {
    for (size_t failing = 0; failing < std::size(migrationSteps); ++failing) {
        SCOPED_TRACE(migrationSteps[failing].name);
        // Called by hand, with TearDown at the end of the pass, so that stored values, counted
        // requests and the failure of one pass do not reach the next.
        SetUp();
        signIn();
        service().fail(migrationSteps[failing].method, migrationSteps[failing].path,
                       testsupport::failure(Failure::Kind::Status, 503));
        const auto [success, error] = migrate();
        EXPECT_FALSE(success);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->status(), 503);
        // With failing at 2, program, membership and channels must each have been asked for once,
        // and profile and assistant not at all. The failing step also counts exactly one request,
        // so it is not repeated.
        for (size_t step = 0; step < std::size(migrationSteps); ++step)
            EXPECT_EQ(
                service().requestsTo(migrationSteps[step].method, migrationSteps[step].path).size(),
                step <= failing ? 1u : 0u)
                << migrationSteps[step].name;
        TearDown();
    }
}

TEST_F(UserMigrationTest, StoresWhatIsMissingAndAlwaysAsksForTheAssistant) {
    signIn();
    const auto [success, error] = migrate();
    EXPECT_TRUE(success);
    EXPECT_FALSE(error);
    const SessionCache& session = SessionCache::sharedInstance();
    EXPECT_TRUE(session.program()->emailPreferenceUrl);
    EXPECT_TRUE(session.programMembership());
    ASSERT_TRUE(session.profile());
    EXPECT_EQ(session.profile()->userId, 5);
    EXPECT_TRUE(session.assistantBootstrap());

    // A second run finds everything but the assistant's configuration stored.
    service().clearRequests();
    // The session stays as the first run filled it and only the request log was emptied, so the
    // single request counted below belongs to this run.
    EXPECT_TRUE(migrate().first);
    const auto requests = service().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, migrationSteps[4].path);
}

} // namespace
