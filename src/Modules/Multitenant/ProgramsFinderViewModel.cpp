#include "Modules/Multitenant/ProgramsFinderViewModel.h"

#include <QLocale>

namespace ferrolin {

ProgramsFinderViewModel::ProgramsFinderViewModel(const ZRLoginFlowModel& stage)
    : header(stage.header), description(stage.description),
      inputIcon(stage.stage == ZRLoginFlowStage::organizationLookup ? u"org-input-icon"_qs
                                                                    : u"email-input-icon"_qs),
      displayHelpText(stage.displayHelpText) {
    if (!stage.inputs.empty()) {
        inputPlaceholder = stage.inputs.front().helpText;
        inputName = stage.inputs.front().fieldName;
    }
    if (!stage.buttons.empty()) {
        nextButtonModel = stage.buttons[0];
        nextButtonTitle = QLocale().toUpper(stage.buttons[0].buttonText);
    }
    secondaryActionButtonIsHidden = stage.buttons.size() < 2;
    if (stage.buttons.size() >= 2) {
        secondaryActionButton = stage.buttons[1];
        secondaryActionButtonTitle = stage.buttons[1].buttonText;
    }
}

} // namespace ferrolin
