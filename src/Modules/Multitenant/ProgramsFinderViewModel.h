// What the program finder shows of one stage of the discovery flow: its texts, the icon and
// placeholder of its one input, and its first two buttons (next and secondary).
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginFlowModel.h"

#include <QString>

#include <optional>

namespace ferrolin {

class ProgramsFinderViewModel {
public:
    explicit ProgramsFinderViewModel(const ZRLoginFlowModel& stage);

    /// The stage's header, or the canvas's when the stage lists "header" among the canvas
    /// elements it shows; the description likewise.
    std::optional<QString> header;
    std::optional<QString> description;
    /// "org-input-icon" for an organisation lookup, "email-input-icon" for any other stage.
    QString inputIcon;
    std::optional<QString> inputPlaceholder;
    QString inputName;
    std::optional<ZRButtonModel> nextButtonModel;
    std::optional<QString> nextButtonTitle;
    std::optional<ZRButtonModel> secondaryActionButton;
    bool secondaryActionButtonIsHidden = true;
    std::optional<QString> secondaryActionButtonTitle;
    bool displayHelpText = false;
};

} // namespace ferrolin
