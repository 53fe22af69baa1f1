// The bootstrap answer of JSON and of archives.
#include "Models/BootstrapModel.h"

#include "tests/app/ModelFixtures.h"

using namespace ferrolin;

TEST(BootstrapModelTest, AnswerOfTheBodyAndOfTheArchive) {
    struct Case {
        const char* json;
        // No value here means that no model may come back at all, which is a different result from
        // a model whose flag is false.
        std::optional<bool> isMultitenant;
    };
    const std::vector<Case> cases = {
        {R"({"mobile_app":{"is_multitenant":true},"other":1})", true},
        {R"({"mobile_app":{"is_multitenant":false}})", false},
        {R"({"mobile_app":{"is_multitenant":"true"}})", std::nullopt},
        {R"({"mobile_app":[]})", std::nullopt},
        {R"({"is_multitenant":true})", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<BootstrapModel> model =
            BootstrapModel::fromJSON(modelfixtures::parse(c.json));
        // Reduces the model to its flag while keeping "no model" apart from "flag is false": the
        // string "true" must give nullopt, not false.
        EXPECT_EQ(model ? std::optional<bool>(model->isMultitenant) : std::nullopt, c.isMultitenant)
            << c.json;
    }
    // The round trip uses true because an archive that lost the flag reads as false, so a false
    // model would come back equal either way.
    const auto read =
        modelfixtures::roundTrip<BootstrapModel>(std::make_shared<BootstrapModel>(true));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isMultitenant);
    // An archive without the flag reads as a fixed list of programs.
    const auto older =
        modelfixtures::roundTrip<BootstrapModel>(std::make_shared<modelfixtures::RawObject>(
            u"BootstrapModel"_qs, storage::ArchiveValue::Entries{}));
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->isMultitenant);
}
