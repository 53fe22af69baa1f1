// The test service's seeded member (user 5) signed in to the seeded program 101, as the app
// tests of the member's own screens start.
#pragma once

#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"

namespace seededmember {

inline void signIn(ferrolin::SessionCache& session) {
    using namespace ferrolin;
    session.setSessionId(u"s-1"_qs);
    session.setProgram(
        *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                       {u"default_content_channel_id"_qs, u"1001"_qs},
                                       {u"slug"_qs, u"northwind"_qs},
                                       {u"name"_qs, u"Northwind"_qs}}));
    session.setProfile(
        ProfileModel(5, std::nullopt, u"Dana"_qs, u"Reyes"_qs, std::nullopt, std::nullopt,
                     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     AvatarModel(std::nullopt, ui::Color::rgb255(1, 2, 3)), false, std::nullopt));
}

} // namespace seededmember
