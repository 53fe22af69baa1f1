// The feedback mail's lines and the about entry's version, worked out from the session of the
// moment.
#include "Lib/FeedbackInfo.h"

#include "Lib/SessionCache.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "tests/app/ModelFixtures.h"
#include "tests/support/TemporaryContainer.h"

using namespace ferrolin;

namespace {

// The device facts are fixed here, so the last feedback line reads "Linux 12 Desktop" on whatever
// machine runs the test.
class FeedbackInfoTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        foundation::DeviceFacts facts;
        facts.systemName = u"Linux"_qs;
        facts.systemVersion = u"12"_qs;
        facts.model = u"Desktop"_qs;
        foundation::Device::setOverride(facts);
    }
    // The override is set through static calls and would outlast the test if it were not taken
    // back.
    void TearDown() override { foundation::Device::resetOverride(); }
};

} // namespace

TEST_F(FeedbackInfoTest, LinesFollowTheSessionOfTheMoment) {
    EXPECT_EQ(FeedbackInfo::buildVersion(), u"Version 3.6.3 (1)"_qs);

    SessionCache session;
    // Without a usable session the result is one empty line, not an empty list.
    EXPECT_EQ(FeedbackInfo::infoLines(session), QStringList{QString()});
    // Kept as a changeable object because the name is removed from it further down.
    QJsonObject program = modelfixtures::parse(
        R"({"id":"12","default_content_channel_id":"3","slug":"acme","name":"Acme"})");
    session.setProgram(Program::fromJSON(program));
    EXPECT_EQ(FeedbackInfo::infoLines(session), QStringList{QString()}); // no membership yet
    session.setProgramMembership(ProgramMembership::fromJSON(modelfixtures::parse(
        R"({"id":"1","advocate_id":"345","current_channel_id":"5","program_id":"12","status":"active"})")));
    // The numbers in brackets are the program's id, 12, and the membership's advocate_id, 345. The
    // membership's own id, 1, is not shown.
    const QStringList lines = {
        u"\n\n\n\nferrolin Version 3.6.3 (1)"_qs,
        *foundation::Bundle::main().bundleIdentifier(),
        u"Acme (12, 345)"_qs,
        u"Linux 12 Desktop"_qs,
    };
    EXPECT_EQ(FeedbackInfo::infoLines(session), lines);

    // A program without a name, then a sign-out: each shows at the next use.
    program.remove(u"name"_qs);
    session.setProgram(Program::fromJSON(program));
    // Index 2 is the program line. A missing name leaves its place empty, so the line starts with
    // the separating space.
    EXPECT_EQ(FeedbackInfo::infoLines(session).at(2), u" (12, 345)"_qs);
    session.resetCache();
    EXPECT_EQ(FeedbackInfo::infoLines(session), QStringList{QString()});
}
