/*
 * Prepares in one constructor pass what the programs list shows, from the programs found and the
 * session. The current program of a persisted session becomes the active section. When switching,
 * it is also taken out of the found programs by programId, so that it is not listed twice.
 */
#include "Modules/Multitenant/ProgramsList/ProgramsListViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/V340.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

namespace {

ui::AttributedString startOverTitle(const SessionCache& session) {
    const std::optional<ProgramMembership>& membership = session.programMembership();
    ui::TextAttributes blue;
    blue.foregroundColor = ColorPalette::systemButtonBlue;
    // A guest gets a fixed text with no email in it, blue throughout.
    if (membership && membership->status == UserStatus::guest)
        return ui::AttributedString(V340::programsListRegularSubtitle(), blue);
    // Without a profile or an email, the text is built around an empty string.
    const std::optional<ProfileModel>& profile = session.profile();
    const QString email = profile && profile->email ? *profile->email : QString();
    const QString text = V340::programsListStartOverTitleActive(email);
    ui::AttributedString title(text, blue);
    // Everything before "not you?" is grey; a translation without it stays blue.
    const qsizetype notYou = text.indexOf(u"not you?"_qs);
    if (notYou > 0) {
        ui::TextAttributes grey;
        grey.foregroundColor = ui::Color(136 / 255.0, 136 / 255.0, 136 / 255.0, 1);
        title.addAttributes(grey, 0, int(notYou));
    }
    return title;
}

} // namespace

ProgramsListViewModel::ProgramsListViewModel(const QList<Program>& found, bool fromSwitchTeams,
                                             const SessionCache& session)
    : regularSectionHeaderTitle(V340::programsListRegularTitle()),
      regularSectionHeaderSubtitle(V340::programsListRegularSubtitle()),
      startOverText(startOverTitle(session)), fromSwitchTeams(fromSwitchTeams) {
    // This also runs at first sign-in if the session has a program; showsActiveSection() still
    // keeps the section away unless fromSwitchTeams is set.
    if (session.hasPersistedSession() && session.program()) {
        activePrograms = QList<Program>{*session.program()};
        activeProgramCellViewModels = std::vector<std::shared_ptr<ProgramTableViewCellViewModel>>{
            std::make_shared<ProgramTableViewCellViewModel>(*session.program())};
        activeSectionHeaderTitle = V340::programsListActiveTitle();
    }
    for (const Program& program : found) {
        // When switching with B active, the found programs A, B and C leave A and C; at first
        // sign-in all three stay.
        const bool isActive =
            fromSwitchTeams && activePrograms &&
            std::any_of(activePrograms->begin(), activePrograms->end(), [&](const Program& active) {
                return active.programId == program.programId;
            });
        if (!isActive)
            programs.append(program);
    }
    // Made after the filtering, so programsCellViewModels[i] belongs to programs[i].
    for (const Program& program : programs)
        programsCellViewModels.push_back(std::make_shared<ProgramTableViewCellViewModel>(program));
}

} // namespace ferrolin
