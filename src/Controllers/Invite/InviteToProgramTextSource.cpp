/*
 * Composes the invitation's subject and body once, in the constructor, from the session's program.
 * Both are constant afterwards, so a later change of program doesn't alter an existing source.
 */
#include "Controllers/Invite/InviteToProgramTextSource.h"

#include "Controllers/Share/ShareActivityType.h"
#include "Extensions/V340.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

namespace {

// A missing program and a program without a name both give an empty string, so the caller needs no
// check.
QString invitedProgramName(const SessionCache& session) {
    const std::optional<Program>& program = session.program();
    return program && program->name ? *program->name : QString();
}

QString invitedBrandName(const SessionCache& session) {
    const std::optional<Program>& program = session.program();
    return program && program->brandName ? *program->brandName : QString();
}

} // namespace

InviteToProgramTextSource::InviteToProgramTextSource(const SessionCache& session)
    // The share sources speak of an item; an invitation has none of its own.
    : TextSharingSource(std::make_shared<ZRFeedContentItem>(QJsonObject()), std::nullopt),
      subject(V340::inviteActionSubject(invitedProgramName(session))),
      body(V340::inviteActionBody(invitedProgramName(session), invitedBrandName(session))) {}

std::optional<QString> InviteToProgramTextSource::itemFor(const std::optional<QString>&) const {
    return body;
}

// An absent activity type compares unequal to mail, so it gets the empty subject like every other
// target.
QString InviteToProgramTextSource::subjectFor(const std::optional<QString>& activityType) const {
    return activityType == ShareActivityType::mail ? subject : QString();
}

} // namespace ferrolin
