// The signed-in member's standing in one program: the membership's id, the member's id, the
// program and its current channel, the member's status, the home feed's filters and a few
// counters and flags.
//
// Built from one element of the service's "program_memberships" list, and kept between
// launches inside the session as a keyed archive under the class name "ProgramMembership".
// The four ids and the status are required (ids as text holding a decimal integer; a JSON
// number is refused); the rest fall back to absent or false. Archives of older releases kept
// the id and the member's id as text under other keys; both still read.
#pragma once

#include "Models/FeedFilter.h"
#include "Models/UserStatus.h"
#include "platform/storage/Coding.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class ProgramMembership : public storage::Coding {
public:
    static constexpr const char* archiveName = "ProgramMembership";

    /// The membership of one JSON membership object, or nothing when an id or the status is
    /// missing or malformed.
    static std::optional<ProgramMembership> fromJSON(const QJsonObject& json);
    /// The memberships of the "program_memberships" array of `body`, leaving out those that
    /// do not build; nothing when it is missing or not an array of objects. Callers take the
    /// first element.
    static std::optional<std::vector<ProgramMembership>>
    programMemberships(const QJsonObject& body);
    /// The membership of a keyed archive's values; null without an id or a known status.
    static std::shared_ptr<const ProgramMembership>
    fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const ProgramMembership& other) const;

    qint64 id = 0;
    qint64 advocateID = 0;
    qint64 currentChannelID = 0;
    qint64 programID = 0;
    UserStatus status = UserStatus::guest;
    std::optional<qint64> unviewedHighlightsCount;
    std::optional<std::vector<FeedFilter>> feedFilters;
    std::optional<QString> alternateId;
    std::optional<qint64> unreadNotificationCount;
    bool hidePrivateProfileWarning = false;
};

} // namespace ferrolin
