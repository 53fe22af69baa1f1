// Reading a server-described sign-in flow: the canvas it needs, stages by code, stage words,
// percent-decoded texts, input requirements and the links from login options to stages.
#include "Models/ZRLoginFlow.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using itemfixtures::value;

namespace {

// Reads sign-in flows from JSON and checks the linked model that results. A flow exists only if
// its canvas is an object; its stages are filed in a map by code, and each login option holds a
// weak link to the stage its code names. The default stage is the one filed under "default", and
// other stages can be found by kind.
std::shared_ptr<ZRLoginFlow> flowOf(const char* json) {
    return ZRLoginFlow::fromJSON(value(json).toObject());
}

} // namespace

TEST(ZRLoginFlowTest, CanvasAndStagesByCode) {
    EXPECT_FALSE(flowOf(R"({"flow":[]})"));
    EXPECT_FALSE(flowOf(R"({"canvas":"x"})"));
    // An empty canvas object is enough for a flow; the stage list may be missing.
    const auto bare = flowOf(R"({"canvas":{}})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->stages.empty());
    EXPECT_FALSE(bare->defaultStageModel());
    // An entry without a stage word and an entry that is no object are both skipped, and the flow
    // itself is kept.
    EXPECT_TRUE(flowOf(R"({"canvas":{},"flow":[{"code":"a"},1]})")->stages.empty());

    const auto flow = flowOf(R"({"canvas":{"header":"Hi%20there","description":"50%",
        "pills":[{"button_text":"E-mail","destination_code":"mail","default":true},
                 {"button_text":"SSO","destination_code":"nowhere"}],
        "buttons":[{"button_text":"a"},{"identifier":"guest","button_text":"Guest 1"},
                   {"identifier":"guest","button_text":"Guest 2"}]},
      "flow":[{"code":"default","stage":"landing"},
              {"code":"default","stage":"login","header":"50%","footer":"See%20you",
               "canvasElements":["header",2],"display_help_text":true,
               "inputs":[{"fieldName":"a","required":false},{"fieldName":"b","required":"false"},
                         {"fieldName":"c","helpText":"x%2Fy","requirements":["8%20characters","%"]}]},
              {"code":"mail","stage":"LOGIN"},
              {"code":7,"stage":""}]})");
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->canvas->header, u"Hi there"_qs);
    // "50%" is not valid percent-encoding, so the text is dropped. The canvas then holds an empty
    // string, while the stage's header below holds no value.
    EXPECT_EQ(flow->canvas->description, QString());
    // Two buttons carry the guest identifier; the first one wins.
    EXPECT_EQ(flow->canvas->guestButton()->buttonText, u"Guest 1"_qs);
    // Four entries give three stages: both "default" entries share one key, and the numeric code 7
    // is filed under the empty string.
    EXPECT_EQ(flow->stages.size(), 3u);

    const auto defaultStage = flow->defaultStageModel();
    ASSERT_TRUE(defaultStage);
    // The later "default" entry replaced the landing stage.
    EXPECT_EQ(defaultStage->stage, ZRLoginFlowStage::signIn);
    // Compares pointers: the stage shares the flow's canvas and holds no copy.
    EXPECT_EQ(defaultStage->canvas, flow->canvas);
    EXPECT_FALSE(defaultStage->header);
    EXPECT_EQ(defaultStage->footer, u"See you"_qs);
    // The 2 among the names empties the whole list.
    EXPECT_TRUE(defaultStage->canvasElements.isEmpty());
    EXPECT_TRUE(defaultStage->displayHelpText);
    ASSERT_EQ(defaultStage->inputs.size(), 3u);
    // The JSON boolean false leaves the input required; the text "false" is what makes the next
    // one optional.
    EXPECT_TRUE(defaultStage->inputs[0].required);
    EXPECT_FALSE(defaultStage->inputs[1].required);
    EXPECT_EQ(defaultStage->inputs[2].helpText, u"x/y"_qs);
    // The malformed "%" becomes an empty entry and keeps its place, so the list still has two.
    EXPECT_EQ(defaultStage->inputs[2].requirements, (QStringList{u"8 characters"_qs, QString()}));
    // "LOGIN" matches no stage word because of its case, yet the stage is kept under its code.
    EXPECT_EQ(flow->stages.at(u"mail"_qs)->stage, ZRLoginFlowStage::undefined);
    EXPECT_EQ(flow->stages.at(QString())->stage, ZRLoginFlowStage::undefined);
    EXPECT_EQ(flow->stageModel(ZRLoginFlowStage::signIn), defaultStage);
    EXPECT_FALSE(flow->stageModel(ZRLoginFlowStage::blocked));

    // Login options lead to the stage their destination code names, when there is one.
    ASSERT_EQ(flow->canvas->pills.size(), 2u);
    EXPECT_TRUE(flow->canvas->pills[0]->isDefault);
    // The link is weak, so it must be locked, and it only leads somewhere while the flow keeps its
    // stages alive.
    EXPECT_EQ(flow->canvas->pills[0]->destination.lock(), flow->stages.at(u"mail"_qs));
    EXPECT_FALSE(flow->canvas->pills[1]->isDefault);
    EXPECT_FALSE(flow->canvas->pills[1]->destination.lock());
}

TEST(ZRLoginFlowTest, StageWords) {
    for (const auto& [word, stage] : std::vector<std::pair<QString, ZRLoginFlowStage>>{
             {u"register"_qs, ZRLoginFlowStage::register_},
             {u"login"_qs, ZRLoginFlowStage::signIn},
             {u"reset_password_sent"_qs, ZRLoginFlowStage::resetPasswordConfirmation},
             {u"locked"_qs, ZRLoginFlowStage::accountLocked},
             {u"org_lookup"_qs, ZRLoginFlowStage::organizationLookup},
             {u"multitenant_landing"_qs, ZRLoginFlowStage::multitenantLanding},
             {QString(), ZRLoginFlowStage::undefined}}) {
        // Checked in both directions, so each word and its stage must map to each other. The empty
        // word gives undefined, while an unknown word such as "Login" gives no value at all.
        EXPECT_EQ(fromRawValue<ZRLoginFlowStage>(word), stage) << word.toStdString();
        EXPECT_EQ(rawValue(stage), word);
    }
    EXPECT_FALSE(fromRawValue<ZRLoginFlowStage>(u"Login"_qs));
}
