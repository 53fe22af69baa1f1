// Server-described buttons of JSON with several key spellings, and their archives.
#include "Models/ZRButtonModel.h"
#include "Models/ProgramsListAPIParams.h"

#include "tests/app/ModelFixtures.h"

using namespace ferrolin;
using modelfixtures::parse;
using ButtonKind = ZRButtonModel::ButtonType;

TEST(ZRButtonModelTest, SpellingsAndFallbacks) {
    struct Case {
        const char* json;
        const char* text;
        const char* destination;
        std::optional<QString> endpoint;
        ButtonKind type;
    };
    // The underscore spelling wins when it holds text; a 3 there is passed over and "Other" is
    // used. Once chosen, a text with a bad escape gives an empty string. An endpoint beats an
    // external URL, which fills the same field when it stands alone. Type names are
    // case-sensitive, so "Navigation" is not recognised.
    const std::vector<Case> cases = {
        {R"({})", "", "", std::nullopt, ButtonKind::undefinded},
        {R"({"button_text":"Sign%20in","buttonText":"Other"})", "Sign in", "", std::nullopt,
         ButtonKind::undefinded},
        {R"({"button_text":3,"buttonText":"Other"})", "Other", "", std::nullopt,
         ButtonKind::undefinded},
        {R"({"button_text":"100%"})", "", "", std::nullopt, ButtonKind::undefinded},
        {R"({"destinationCode":"home","type":"navigation"})", "", "home", std::nullopt,
         ButtonKind::navigation},
        {R"({"destination_code":"a","destinationCode":"b","type":"Navigation"})", "", "a",
         std::nullopt, ButtonKind::undefinded},
        {R"({"external_url":"https://x.example","endpoint":"programs","type":"submission"})", "",
         "", u"programs"_qs, ButtonKind::submission},
        {R"({"external_url":"https://x.example","type":"external_navigation"})", "", "",
         u"https://x.example"_qs, ButtonKind::external_navigation},
    };
    for (const Case& c : cases) {
        // The factory returns a plain model, not an optional: even an empty object builds a
        // button, with its fields at their fallbacks.
        const ZRButtonModel button = ZRButtonModel::fromJSON(parse(c.json));
        EXPECT_EQ(button.buttonText, QString::fromUtf8(c.text)) << c.json;
        EXPECT_EQ(button.destinationCode, QString::fromUtf8(c.destination)) << c.json;
        EXPECT_EQ(button.endpoint, c.endpoint) << c.json;
        EXPECT_EQ(button.type, c.type) << c.json;
    }
}

TEST(ZRButtonModelTest, ArchivesAndTheLookupThatHoldsOne) {
    // Fills optional fields such as the identifier and method, so the comparison after the round
    // trip covers values as well as gaps.
    const ZRButtonModel button = ZRButtonModel::fromJSON(parse(
        R"({"identifier":"b1","button_text":"Find","endpoint":"programs","method":"GET",
            "name":"lookup","type":"submission"})"));
    const auto read =
        modelfixtures::roundTrip<ZRButtonModel>(std::make_shared<ZRButtonModel>(button));
    ASSERT_TRUE(read);
    // Compares the models themselves, because the one read back is a separate object.
    EXPECT_EQ(*read, button);
    // Absent optional fields stay absent.
    const ZRButtonModel bare = ZRButtonModel::fromJSON(parse("{}"));
    const auto readBare =
        modelfixtures::roundTrip<ZRButtonModel>(std::make_shared<ZRButtonModel>(bare));
    ASSERT_TRUE(readBare);
    EXPECT_EQ(*readBare, bare);
    // Checked apart from equality, to pin down that a missing identifier comes back as absent and
    // not as an empty string.
    EXPECT_FALSE(readBare->identifier);

    // The parameters carry the button inside them, so this round trip also covers one archived
    // object nested in another.
    const ProgramsListAPIParams params(button, u"email"_qs, u"ana@example.com"_qs);
    const auto readParams = modelfixtures::roundTrip<ProgramsListAPIParams>(
        std::make_shared<ProgramsListAPIParams>(params));
    ASSERT_TRUE(readParams);
    EXPECT_EQ(*readParams, params);
    // These entries supply the button and the input name but nothing for the third constructor
    // argument, here the e-mail address. The read must then give null instead of a half-filled
    // object.
    EXPECT_FALSE(
        modelfixtures::roundTrip<ProgramsListAPIParams>(std::make_shared<modelfixtures::RawObject>(
            u"ProgramsListAPIParams"_qs,
            storage::ArchiveValue::Entries{
                {u"buttonModel"_qs, std::make_shared<ZRButtonModel>(button)},
                {u"inputName"_qs, "email"}})));
}
