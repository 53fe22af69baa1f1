/*
 * Checks how a Program is built from server JSON and how it survives archiving. JSON literals go
 * through one parser into the Program factories, and the tests compare the resulting fields or the
 * absence of a result. Archives take a second path: an object is encoded to keyed data and decoded
 * through a registry filled with the model classes. A stand-alone encoder feeds hand-written
 * entries into that same path, so stored layouts can be tried that the JSON factory would not
 * produce.
 */
#include "Models/Program.h"
#include "Models/ArchivableModels.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Malformed text gives a null document and so an empty object, which means a typo in a literal
// shows up as missing keys, not as a parse failure.
QJsonObject parseProgramJson(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// A registry with today's model classes, and one that reads an archive written as `object`.
std::shared_ptr<const Program> roundTrip(const storage::ArchiveValue& object) {
    storage::ArchiveClassRegistry registry;
    registerArchivableModelClasses(registry);
    // The object goes to bytes and back, so the result is a new instance built purely from what
    // was encoded. A failed read becomes null, which callers must test before dereferencing.
    const std::optional<storage::ArchiveValue> read = storage::KeyedUnarchiver::unarchive(
        storage::KeyedArchiver::archivedData(object), nullptr, registry);
    return read ? read->objectAs<Program>() : nullptr;
}

// An object archived under "Program" with exactly the given values.
class RawProgram : public storage::Coding {
public:
    explicit RawProgram(storage::ArchiveValue::Entries values) : values_(std::move(values)) {}
    // Borrowing this name makes the reader look up Program's decoder for the hand-written entries,
    // so the object read back is a Program and not this class.
    QString archiveClassName() const override { return u"Program"_qs; }
    void encode(storage::KeyedArchiver& coder) const override {
        for (const auto& [key, value] : values_)
            coder.encode(key, value);
    }

private:
    storage::ArchiveValue::Entries values_;
};

} // namespace

TEST(ProgramTest, RequiredIdsAndSlug) {
    struct Case {
        const char* json;
        bool builds;
    };
    // Both ids must be text of digits: "12" builds, while the number 12 and "12a" do not. The slug
    // is required too. The first row must stay first and stay valid, since it is dereferenced
    // again below.
    const std::vector<Case> cases = {
        {R"({"id":"12","default_content_channel_id":"3","slug":"acme"})", true},
        {R"({"id":12,"default_content_channel_id":"3","slug":"acme"})", false},
        {R"({"id":"12a","default_content_channel_id":"3","slug":"acme"})", false},
        {R"({"id":"12","default_content_channel_id":3,"slug":"acme"})", false},
        {R"({"id":"12","default_content_channel_id":"3"})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Program::fromJSON(parseProgramJson(c.json)).has_value(), c.builds) << c.json;

    const Program minimal = *Program::fromJSON(parseProgramJson(cases.front().json));
    EXPECT_EQ(minimal.programId, 12);
    EXPECT_EQ(minimal.defaultContentChannelId, 3);
    EXPECT_EQ(minimal.programIdString(), u"12"_qs);
    EXPECT_FALSE(minimal.name || minimal.primaryColor || minimal.logoImageUrl);
    EXPECT_TRUE(minimal.hiddenProfileFields.empty());
    EXPECT_FALSE(minimal.allowMobileSubmission || minimal.gdprEnabled);
}

TEST(ProgramTest, LenientMembersAndTheThemeObject) {
    // One body holds several rules. The theme's "ff00AA" wins over the outer "#000000", a text
    // brand id or a "yes" flag counts as not given, and an empty icon address gives no URL. Hidden
    // fields form a set, so the repeated email collapses and the unknown name drops out, whereas
    // the colour list keeps its duplicates.
    const Program program = *Program::fromJSON(parseProgramJson(R"({
        "id":"1","default_content_channel_id":"2","slug":"s","name":"Acme",
        "brand_id":"9","primary_color":"#000000","allow_mobile_content_submission":true,
        "content_viewed_enabled":"yes",
        "hidden_profile_values":["email","email","nonsense","job_title"],
        "theme":{"primary_color":"ff00AA","logo_image_url":"https://x.example/l.png",
                 "icon_image_url":""},
        "root_url":"https://t.example/","note_card_colors":["#1","#1"]})"));
    EXPECT_EQ(program.name, u"Acme"_qs);
    EXPECT_FALSE(program.brandId.has_value());
    EXPECT_EQ(program.primaryColor, u"ff00AA"_qs);
    EXPECT_EQ(program.logoImageUrl, QUrl(u"https://x.example/l.png"_qs));
    EXPECT_FALSE(program.iconImageUrl.has_value());
    EXPECT_TRUE(program.allowMobileSubmission);
    EXPECT_FALSE(program.contentViewedEnabled);
    EXPECT_EQ(program.hiddenProfileFields,
              (std::set<ProfileField>{ProfileField::email, ProfileField::jobTitle}));
    EXPECT_EQ(program.noteCardColors, (QStringList{u"#1"_qs, u"#1"_qs}));

    // An object that fails to build is skipped: of three entries the second has no slug, so index
    // 1 holds "c". An entry that is not an object fails the whole list, and a missing key differs
    // from an empty list.
    const auto list = Program::programs(parseProgramJson(R"({"programs":[
        {"id":"1","default_content_channel_id":"2","slug":"a"},
        {"id":"2","default_content_channel_id":"2"},
        {"id":"3","default_content_channel_id":"2","slug":"c"}]})"));
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1].slug, u"c"_qs);
    EXPECT_EQ(Program::programs(parseProgramJson(R"({"programs":[]})"))->size(), 0u);
    EXPECT_FALSE(Program::programs(parseProgramJson(R"({})")).has_value());
    EXPECT_FALSE(Program::programs(parseProgramJson(R"({"programs":[1]})")).has_value());
}

TEST(ProgramTest, ArchiveRoundTripAndOlderIdEntries) {
    Program program =
        *Program::fromJSON(parseProgramJson(R"({"id":"7","default_content_channel_id":"8",
        "slug":"s","brand_id":4,"hidden_profile_values":["city"],
        "theme":{"wallpaper_image_url":"https://x.example/w"},"gdpr_compliance_contacts":["a"]})"));
    const auto original = std::make_shared<Program>(program);
    const std::shared_ptr<const Program> read = roundTrip(original);
    ASSERT_TRUE(read);
    // The two pointers refer to different objects, so this holds only if archive values compare by
    // content.
    EXPECT_TRUE(storage::ArchiveValue(read) == storage::ArchiveValue(original));
    EXPECT_EQ(read->brandId, 4);
    EXPECT_FALSE(read->name.has_value());
    EXPECT_EQ(read->gdprContacts, QStringList{u"a"_qs});

    using Entries = storage::ArchiveValue::Entries;
    // The text entry "ID" takes precedence over the numeric "programId", giving 41 and not 5. A
    // missing slug reads as empty here, although the JSON factory refuses it.
    const auto textId = roundTrip(std::make_shared<RawProgram>(
        Entries{{u"ID"_qs, u"41"_qs}, {u"programId"_qs, 5}, {u"defaultContentChannelId"_qs, 2}}));
    ASSERT_TRUE(textId);
    EXPECT_EQ(textId->programId, 41);
    EXPECT_EQ(textId->slug, QString());
    EXPECT_FALSE(roundTrip(std::make_shared<RawProgram>(Entries{{u"ID"_qs, u"4x"_qs}})));
}
