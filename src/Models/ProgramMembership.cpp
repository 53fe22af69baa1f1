/*
 * Converts a member's standing in a program from the service's JSON and to and from a keyed
 * archive. `fromJSON` demands four ids and a known status, while `fromArchive` demands only the
 * membership's id and the status and lets the rest fall back. The helpers above them handle what
 * needs more than one step: lists of filters, and ids that older archives hold as text. Feed
 * filters are optional as a whole, so a bad list leaves them absent without failing the
 * membership. `encode` writes the newer form of each key, which `fromArchive` looks for first.
 */
#include "Models/ProgramMembership.h"

#include "Models/ArchiveReads.h"
#include "Models/JSONMapping.h"
#include "Models/StringlyTypedId.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QJsonArray>

namespace ferrolin {

using storage::ArchiveValue;

namespace {

// The filters of "feed_filters": an array of objects only, each kept when it makes a filter.
std::optional<std::vector<FeedFilter>> feedFiltersFromJSON(const QJsonObject& json) {
    // Absent and empty are different results: a missing key or a value that is no array gives
    // nothing, while an empty array gives a present, empty vector.
    const QJsonValue list = json.value(u"feed_filters"_qs);
    if (!list.isArray())
        return std::nullopt;
    const QJsonArray array = list.toArray();
    std::vector<FeedFilter> filters;
    for (const QJsonValue& element : array) {
        // An element that is no object discards the whole list, including filters already built,
        // whereas an object that makes no filter is only skipped. An array of one good and one
        // refused object gives one filter; one good object and the number 5 give nothing.
        if (!element.isObject())
            return std::nullopt;
        if (std::optional<FeedFilter> filter = FeedFilter::fromJSON(element.toObject()))
            filters.push_back(std::move(*filter));
    }
    return filters;
}

// The filters of an archive: an array whose every element is a filter object.
std::optional<std::vector<FeedFilter>> feedFiltersFromArchive(const ArchiveValue& value) {
    // An absent list is archived as an empty value, not as an array, so it comes back as absent
    // here.
    if (value.kind() != ArchiveValue::Kind::Array)
        return std::nullopt;
    std::vector<FeedFilter> filters;
    for (const ArchiveValue& item : value.items()) {
        // Stricter than the JSON reader: a single item that is not a `FeedFilter` object drops the
        // whole list, since there is no skipping in this loop.
        const std::shared_ptr<const FeedFilter> filter = item.objectAs<FeedFilter>();
        if (!filter)
            return std::nullopt;
        filters.push_back(*filter);
    }
    return filters;
}

// The id of an archive: text under "ID" (older releases) must parse; else the number there.
// Any integer counts, zero and below too: the service's text may hold one, the membership is
// built from it and archived as it is, and it must read back at the next launch.
std::optional<qint64> archivedProgramId(const storage::KeyedUnarchiver& coder) {
    const ArchiveValue value = coder.decodeValue(u"ID"_qs);
    // Old and new archives share the key "ID", so the kind of the stored value, not the key, tells
    // the two forms apart.
    switch (value.kind()) {
    case ArchiveValue::Kind::String:
        return StringlyTypedId::parse(value.toString());
    case ArchiveValue::Kind::Integer:
    // A number held as a double is accepted as well and converted to an integer.
    case ArchiveValue::Kind::Double:
        return value.toInteger();
    default:
        // Reached for a missing key too; `fromArchive` then returns null.
        return std::nullopt;
    }
}

// The member's id: the integer under "advocateID", else the text under the older "advocateId".
qint64 archivedAdvocateId(const storage::KeyedUnarchiver& coder) {
    // The presence of the newer key decides, not its content: once it exists, the older key is not
    // read even if the value is no integer. The two keys differ only in the case of the last
    // letter.
    if (coder.containsValue(u"advocateID"_qs))
        return coder.decodeInteger(u"advocateID"_qs);
    const ArchiveValue older = coder.decodeValue(u"advocateId"_qs);
    if (older.kind() != ArchiveValue::Kind::String)
        return 0;
    // Unlike the membership's id, an advocate id that is missing or unparsable becomes 0 and does
    // not fail the membership.
    return StringlyTypedId::parse(older.toString()).value_or(0);
}

} // namespace

std::optional<ProgramMembership> ProgramMembership::fromJSON(const QJsonObject& json) {
    ProgramMembership membership;
    // Each required value is tested before the next is read, and nothing is stored in `membership`
    // until all five have passed.
    const std::optional<qint64> id = JSONMapping::integerText(json, u"id"_qs);
    if (!id)
        return std::nullopt;
    const std::optional<qint64> advocateID = JSONMapping::integerText(json, u"advocate_id"_qs);
    if (!advocateID)
        return std::nullopt;
    const std::optional<qint64> channel = JSONMapping::integerText(json, u"current_channel_id"_qs);
    if (!channel)
        return std::nullopt;
    const std::optional<qint64> programID = JSONMapping::integerText(json, u"program_id"_qs);
    if (!programID)
        return std::nullopt;
    const std::optional<QString> statusText = JSONMapping::string(json, u"status"_qs);
    // Missing text and text that matches no `UserStatus` both end as nothing. The check that
    // follows matters because the member's default is `guest`: without it, an unknown status would
    // pass for a guest.
    const std::optional<UserStatus> status =
        statusText ? fromRawValue<UserStatus>(*statusText) : std::nullopt;
    if (!status)
        return std::nullopt;
    membership.id = *id;
    membership.advocateID = *advocateID;
    membership.currentChannelID = *channel;
    membership.programID = *programID;
    membership.status = *status;
    membership.unviewedHighlightsCount =
        JSONMapping::integer(json, u"unviewed_highlights_counter"_qs);
    membership.unreadNotificationCount =
        JSONMapping::integer(json, u"unread_notifications_count"_qs);
    membership.alternateId = JSONMapping::string(json, u"alternate_identifier"_qs);
    membership.hidePrivateProfileWarning =
        JSONMapping::boolean(json, u"hide_private_profile_warning"_qs);
    // The result is stored without a check, so malformed filters never cost the caller the
    // membership.
    membership.feedFilters = feedFiltersFromJSON(json);
    return membership;
}

std::optional<std::vector<ProgramMembership>>
ProgramMembership::programMemberships(const QJsonObject& body) {
    // Since elements that do not build are left out, the first entry of the result need not be the
    // first one the service sent. With three elements of which the first lacks a status, the
    // result has two, and its first is the service's second.
    return JSONMapping::modelArray<ProgramMembership>(body, u"program_memberships"_qs);
}

std::shared_ptr<const ProgramMembership>
ProgramMembership::fromArchive(const storage::KeyedUnarchiver& coder) {
    const std::optional<qint64> id = archivedProgramId(coder);
    if (!id)
        return nullptr;
    // The status is archived as its raw text, so it goes through the same mapping as the JSON
    // text, and a text no longer known to `UserStatus` fails the read.
    const std::optional<UserStatus> status =
        fromRawValue<UserStatus>(coder.decodeValue(u"status"_qs).toString());
    if (!status)
        return nullptr;
    auto membership = std::make_shared<ProgramMembership>();
    membership->id = *id;
    membership->status = *status;
    membership->advocateID = archivedAdvocateId(coder);
    // The channel and program ids are taken as decoded, with no test for a missing key, although
    // `fromJSON` refuses a membership without them.
    membership->currentChannelID = coder.decodeInteger(u"currentChannelID"_qs);
    membership->programID = coder.decodeInteger(u"programID"_qs);
    membership->unreadNotificationCount =
        ArchiveReads::integer(coder, u"unreadNotificationCount"_qs);
    membership->unviewedHighlightsCount =
        ArchiveReads::integer(coder, u"unviewedHighlightsCount"_qs);
    membership->feedFilters = feedFiltersFromArchive(coder.decodeValue(u"feedFilters"_qs));
    membership->alternateId = ArchiveReads::text(coder, u"alternateId"_qs);
    // This key keeps the service's spelling, unlike the other archive keys; `encode` must use the
    // same one.
    membership->hidePrivateProfileWarning = coder.decodeBool(u"hide_private_profile_warning"_qs);
    return membership;
}

void ProgramMembership::encode(storage::KeyedArchiver& coder) const {
    // Written as an integer under the key that older archives used for text; `archivedProgramId`
    // accepts both kinds.
    coder.encode(u"ID"_qs, id);
    coder.encode(u"advocateID"_qs, advocateID);
    coder.encode(u"currentChannelID"_qs, currentChannelID);
    coder.encode(u"programID"_qs, programID);
    ArchiveReads::encode(coder, u"unreadNotificationCount"_qs, unreadNotificationCount);
    ArchiveReads::encode(coder, u"unviewedHighlightsCount"_qs, unviewedHighlightsCount);
    coder.encode(u"status"_qs, rawValue(status));
    // Keeps three states apart: absent filters are stored as an empty value, an empty list as an
    // empty array, and a filled list as an array of objects. Merging the first two would make
    // absent filters read back as an empty list.
    if (feedFilters) {
        ArchiveValue::Items items;
        // Each filter is copied into its own shared object, because the archive value holds
        // objects through shared pointers.
        for (const FeedFilter& filter : *feedFilters)
            items.emplace_back(std::make_shared<FeedFilter>(filter));
        coder.encode(u"feedFilters"_qs, ArchiveValue::array(std::move(items)));
    } else {
        coder.encode(u"feedFilters"_qs, ArchiveValue());
    }
    ArchiveReads::encode(coder, u"alternateId"_qs, alternateId);
    coder.encode(u"hide_private_profile_warning"_qs, hidePrivateProfileWarning);
}

bool ProgramMembership::operator==(const ProgramMembership& other) const {
    // Compares all the data members, so a new one has to be added here. Filters are compared in
    // order, so the same filters in another order make two memberships unequal, and absent filters
    // differ from an empty list.
    return id == other.id && advocateID == other.advocateID &&
           currentChannelID == other.currentChannelID && programID == other.programID &&
           status == other.status && unviewedHighlightsCount == other.unviewedHighlightsCount &&
           feedFilters == other.feedFilters && alternateId == other.alternateId &&
           unreadNotificationCount == other.unreadNotificationCount &&
           hidePrivateProfileWarning == other.hidePrivateProfileWarning;
}

} // namespace ferrolin
