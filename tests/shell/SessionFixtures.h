// Members of a program in the states the shell's rules tell apart.
#pragma once

#include "Models/ProfileModel.h"
#include "Models/ProgramMembership.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace shelltest {

// Builds a membership or a profile by running small fixed JSON through the model's own parser,
// whose result is dereferenced directly, so the literals must stay parseable.
inline ferrolin::ProgramMembership membership(ferrolin::UserStatus status) {
    const QJsonObject json =
        QJsonDocument::fromJson(
            R"({"id":"12","advocate_id":"34","current_channel_id":"56","program_id":"101",
            "status":"active"})")
            .object();
    ferrolin::ProgramMembership made = *ferrolin::ProgramMembership::fromJSON(json);
    // Set after parsing, so a caller can pick any status without knowing its JSON spelling.
    made.status = status;
    return made;
}

inline ferrolin::ProfileModel profile(qint64 userId) {
    QJsonObject body = QJsonDocument::fromJson(R"({"avatar":{},"private_profile":false})").object();
    body.insert(u"user_id"_qs, userId);
    // The parser gets the user wrapped in a one-element array: profile(7) passes a profiles list
    // whose single entry has user_id 7.
    return *ferrolin::ProfileModel::fromJSON(QJsonObject{{u"profiles"_qs, QJsonArray{body}}});
}

} // namespace shelltest
