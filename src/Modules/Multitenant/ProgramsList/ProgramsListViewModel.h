// What the programs list shows: the programs found and, for a member who is switching, the
// current program apart in a section of its own; the section texts and the start-over text.
// Built once from the session; a new one replaces it whole.
#pragma once

#include "Models/Program.h"
#include "Modules/Multitenant/ProgramsList/ProgramTableViewCellViewModel.h"
#include "platform/ui/AttributedString.h"

#include <QList>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class SessionCache;

class ProgramsListViewModel {
public:
    ProgramsListViewModel(const QList<Program>& programs, bool fromSwitchTeams,
                          const SessionCache& session);

    std::optional<QString> activeSectionHeaderTitle;
    QString regularSectionHeaderTitle;
    QString regularSectionHeaderSubtitle;
    ui::AttributedString startOverText;
    QList<Program> programs;
    std::vector<std::shared_ptr<ProgramTableViewCellViewModel>> programsCellViewModels;
    std::optional<QList<Program>> activePrograms;
    std::optional<std::vector<std::shared_ptr<ProgramTableViewCellViewModel>>>
        activeProgramCellViewModels;
    bool fromSwitchTeams = false;

    bool showsActiveSection() const {
        return fromSwitchTeams && activePrograms && !activePrograms->isEmpty();
    }
    int regularSectionIndex() const { return showsActiveSection() ? 1 : 0; }
    bool hidesStartOver() const { return !fromSwitchTeams; }
};

} // namespace ferrolin
