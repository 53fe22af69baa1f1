// The seeded organisation's member as the app stores a sign-in, and the signed-out, empty start
// of a test: what the shell's tests and the member's journeys share.
#pragma once

#include "Application/NotificationsRequestManager.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Animation.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

/// Signed out, with an empty store and no failures, requests or writes at `service`, animations
/// ending at once. The push pre-prompt after the first feed would cover the screens a test
/// looks at three seconds on: it counts as asked, and the test of that pre-prompt lets it come.
inline void startSignedOutAndEmpty(testservice::TestService& service) {
    ui::setAnimationsCompleteImmediately(true);
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.resetCache(ferrolin::LogoutReason::userAction);
    session.setBootstrapModel(std::nullopt);
    ferrolin::Persister::shared().setBool(
        true,
        QString::fromLatin1(
            ferrolin::NotificationsRequestManager::Constants::alreadyAskedAfterFirstLoginKey));
    const auto database = objectdb::Database::open();
    database->write([&database] { database->deleteAll(); });
    service.clearFailures();
    service.forgetWrites();
    service.clearRequests();
}

/// The seeded program `id` (101 or 202) as `service` describes it.
inline ferrolin::Program seededProgram(const testservice::TestService& service, qint64 id) {
    const std::string programs = testservice::ServiceUrl::seededFile(
        "api/v2/programs/" + std::to_string(id) + ".json", service.baseUrl());
    EXPECT_FALSE(programs.empty());
    return *ferrolin::Program::programs(
                QJsonDocument::fromJson(QByteArray::fromStdString(programs)).object())
                ->begin();
}

/// The seeded member's (id 5) active membership (id 12) of the seeded program 101.
inline ferrolin::ProgramMembership seededMembership() {
    ferrolin::ProgramMembership membership;
    membership.id = 12;
    membership.advocateID = 5;
    membership.programID = 101;
    membership.status = ferrolin::UserStatus::active;
    return membership;
}

/// A signed-in session (id "s-1") in the seeded program `id`.
inline void signInToSeededProgram(const testservice::TestService& service, qint64 id) {
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setSessionId(u"s-1"_qs);
    session.setProgram(seededProgram(service, id));
}

} // namespace testsupport
