// The membership of the service's JSON and of keyed archives, old archive forms included.
#include "Models/ProgramMembership.h"

#include "tests/app/ModelFixtures.h"

#include <QJsonArray>

using namespace ferrolin;
using modelfixtures::parse;
using storage::ArchiveValue;

namespace {

// The five members that tests start from, with all ids as text. Their values differ, so an id read
// into the wrong field shows up.
const char* minimal =
    R"({"id":"12","advocate_id":"34","current_channel_id":"56","program_id":"78","status":"active"})";

// `minimal` with `key` set to the JSON value `value`.
QJsonObject withMember(const char* key, const char* value) {
    // Inserting replaces an existing key, so the same helper can spoil a required member or add an
    // optional one.
    QJsonObject json = parse(minimal);
    // Qt's document parser wants an array or object at the top, so the bare value is wrapped and
    // taken out again: 12 is parsed as [12]. The value must be valid JSON, with its own quotes if
    // it is text. Otherwise the array is empty, and inserting the undefined value that comes back
    // would remove the key.
    json.insert(QString::fromUtf8(key),
                QJsonDocument::fromJson(QByteArray("[") + value + "]").array().first());
    return json;
}

// Archives the given entries under the class name "ProgramMembership" and reads them back as a
// membership. This way a test can offer forms that the current class would not write itself. The
// result is null when reading refuses them.
std::shared_ptr<const ProgramMembership> fromRaw(ArchiveValue::Entries values) {
    return modelfixtures::roundTrip<ProgramMembership>(
        std::make_shared<modelfixtures::RawObject>(u"ProgramMembership"_qs, std::move(values)));
}

} // namespace

TEST(ProgramMembershipTest, RequiredIdsAndStatus) {
    const std::optional<ProgramMembership> membership = ProgramMembership::fromJSON(parse(minimal));
    ASSERT_TRUE(membership);
    EXPECT_EQ(membership->id, 12);
    EXPECT_EQ(membership->advocateID, 34);
    EXPECT_EQ(membership->currentChannelID, 56);
    EXPECT_EQ(membership->programID, 78);
    EXPECT_EQ(membership->status, UserStatus::active);
    EXPECT_FALSE(membership->unviewedHighlightsCount || membership->unreadNotificationCount ||
                 membership->alternateId || membership->feedFilters);
    EXPECT_FALSE(membership->hidePrivateProfileWarning);

    struct Case {
        const char* key;
        const char* value;
        std::optional<qint64> id; // nothing: the membership is not built
    };
    // Ids are taken only as text that is an integer from end to end: "+12" gives 12, but "12a" and
    // empty text give nothing. 99999999999999999999 is above the 64-bit maximum of
    // 9223372036854775807 and is refused, not clipped. A status must match to the letter, so
    // "Active" fails. The "guest" row expects 12 because that is the untouched id of `minimal`.
    const std::vector<Case> cases = {
        {"id", "12", std::nullopt},
        {"id", R"("+12")", 12},
        {"id", R"("12a")", std::nullopt},
        {"id", R"("")", std::nullopt},
        {"id", R"("99999999999999999999")", std::nullopt},
        {"advocate_id", "34", std::nullopt},
        {"program_id", "null", std::nullopt},
        {"status", R"("Active")", std::nullopt},
        {"status", R"("pending")", std::nullopt},
        {"status", R"("guest")", 12},
    };
    for (const Case& c : cases) {
        const std::optional<ProgramMembership> built =
            ProgramMembership::fromJSON(withMember(c.key, c.value));
        EXPECT_EQ(built ? std::optional<qint64>(built->id) : std::nullopt, c.id)
            << c.key << " " << c.value;
    }
}

// A wrong kind in an optional member costs only that member, and nothing is converted: the text
// "3" is no count and the text "true" does not set the flag.
TEST(ProgramMembershipTest, OptionalMembersOfTheWrongKindAreAbsent) {
    EXPECT_FALSE(ProgramMembership::fromJSON(withMember("unviewed_highlights_counter", R"("3")"))
                     ->unviewedHighlightsCount);
    EXPECT_FALSE(
        ProgramMembership::fromJSON(withMember("hide_private_profile_warning", R"("true")"))
            ->hidePrivateProfileWarning);
    // An element that is not an object discards the whole list of filters, whereas an empty list
    // is kept as present and empty. Callers can therefore tell "no filters" from "nothing usable
    // was sent".
    EXPECT_FALSE(
        ProgramMembership::fromJSON(withMember("feed_filters", R"([{}, 3])"))->feedFilters);
    EXPECT_EQ(ProgramMembership::fromJSON(withMember("feed_filters", "[]"))->feedFilters,
              std::vector<FeedFilter>());
}

TEST(ProgramMembershipTest, ListOfTheResponse) {
    const std::optional<std::vector<ProgramMembership>> memberships =
        ProgramMembership::programMemberships(modelfixtures::fixture("program_memberships.json"));
    ASSERT_TRUE(memberships);
    // The second element has a numeric id and is left out.
    ASSERT_EQ(memberships->size(), 1u);
    const ProgramMembership& membership = memberships->front();
    EXPECT_EQ(membership.unviewedHighlightsCount, 3);
    EXPECT_EQ(membership.unreadNotificationCount, 5);
    EXPECT_EQ(membership.alternateId, u"emp-0042"_qs);
    EXPECT_TRUE(membership.hidePrivateProfileWarning);
    // "Standard" is no pagination mode: that filter drops out, the others keep their order.
    ASSERT_EQ(membership.feedFilters->size(), 2u);
    // The label is decoded, but the parameter "sort" keeps its "a%20b" as received.
    EXPECT_EQ(membership.feedFilters->at(0).label, u"Top stories"_qs);
    EXPECT_EQ(membership.feedFilters->at(0).parameters.at(u"sort"_qs), u"a%20b"_qs);
    EXPECT_EQ(membership.feedFilters->at(1).pagination, FeedPagination::none);

    // A missing list, a list that is not an array and an element that is not an object all give no
    // result. This is stricter than for an object that fails to make a membership, which is merely
    // skipped.
    for (const char* body :
         {R"({})", R"({"program_memberships":{}})", R"({"program_memberships":[3]})"})
        EXPECT_FALSE(ProgramMembership::programMemberships(parse(body))) << body;
}

TEST(ProgramMembershipTest, ArchiveRoundTripKeepsEveryValue) {
    const ProgramMembership full =
        ProgramMembership::programMemberships(modelfixtures::fixture("program_memberships.json"))
            ->front();
    const ProgramMembership bare = *ProgramMembership::fromJSON(parse(minimal));
    // The service's text may hold any integer; what was built from it must read back.
    const ProgramMembership zeroId = *ProgramMembership::fromJSON(withMember("id", R"("00")"));
    const ProgramMembership negativeId = *ProgramMembership::fromJSON(withMember("id", R"("-3")"));
    // "00" is read as 0 and "-3" as -3, so reading an archive must not take zero or a negative id
    // as a sign of a missing one.
    for (const ProgramMembership& membership : {full, bare, zeroId, negativeId}) {
        const auto read = modelfixtures::roundTrip<ProgramMembership>(
            std::make_shared<ProgramMembership>(membership));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, membership);
        if (membership.feedFilters) {
            ASSERT_TRUE(read->feedFilters);
            // Filters that differ only in type compare equal, so the comparison of whole
            // memberships above would not notice a lost type.
            EXPECT_EQ(read->feedFilters->at(0).type, u"top"_qs);
        }
    }
}

TEST(ProgramMembershipTest, OlderArchiveForms) {
    // Older releases wrote the ids as text under "ID" and "advocateId".
    const auto older = fromRaw({{u"ID"_qs, "7"}, {u"advocateId"_qs, "9"}, {u"status"_qs, "guest"}});
    ASSERT_TRUE(older);
    EXPECT_EQ(older->id, 7);
    EXPECT_EQ(older->advocateID, 9);
    EXPECT_EQ(older->status, UserStatus::guest);

    // Text that says zero is a real id and must not be confused with text that could not be read
    // as a number.
    EXPECT_EQ(fromRaw({{u"ID"_qs, "0"}, {u"status"_qs, "active"}})->id, 0);

    // In turn: an id text that is no integer, no id at all, a boolean in place of the id, and a
    // status with the wrong capital. Archives are as strict about the status as the JSON is.
    const std::vector<ArchiveValue::Entries> refused = {
        {{u"ID"_qs, "x7"}, {u"status"_qs, "active"}},
        {{u"status"_qs, "active"}},
        {{u"ID"_qs, true}, {u"status"_qs, "active"}},
        {{u"ID"_qs, 7}, {u"status"_qs, "Active"}},
    };
    for (const ArchiveValue::Entries& values : refused)
        EXPECT_FALSE(fromRaw(values));
}
