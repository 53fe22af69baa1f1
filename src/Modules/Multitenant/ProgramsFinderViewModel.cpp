/*
 * Turns one stage of the login flow into ready-to-show values in a single pass through the
 * constructor. Texts go through stageText, while the input and the buttons are taken by position.
 */
#include "Modules/Multitenant/ProgramsFinderViewModel.h"

#include "Models/ZRLoginCanvas.h"

#include <QLocale>

namespace ferrolin {

namespace {

/// The stage's own text, else the flow's canvas text when the stage names that element of the
/// canvas as one it shows (a discovery answer carries its texts so).
std::optional<QString> stageText(const ZRLoginFlowModel& stage, const std::optional<QString>& own,
                                 const QString& element, const QString& canvasText) {
    // A text that is set but empty still counts as the stage's own, so the canvas is not tried.
    if (own)
        return own;
    if (stage.canvas && stage.canvasElements.contains(element) && !canvasText.isEmpty())
        return canvasText;
    return std::nullopt;
}

} // namespace

ProgramsFinderViewModel::ProgramsFinderViewModel(const ZRLoginFlowModel& stage)
    : header(stageText(stage, stage.header, u"header"_qs,
                       stage.canvas ? stage.canvas->header : QString())),
      description(stageText(stage, stage.description, u"description"_qs,
                            stage.canvas ? stage.canvas->description : QString())),
      inputIcon(stage.stage == ZRLoginFlowStage::organizationLookup ? u"org-input-icon"_qs
                                                                    : u"email-input-icon"_qs),
      displayHelpText(stage.displayHelpText) {
    // The check keeps front() off an empty list; a stage without inputs leaves the placeholder
    // unset and the name empty.
    if (!stage.inputs.empty()) {
        inputPlaceholder = stage.inputs.front().helpText;
        inputName = stage.inputs.front().fieldName;
    }
    if (!stage.buttons.empty()) {
        nextButtonModel = stage.buttons[0];
        // Only the shown title is put in capitals, by the default locale's rules; nextButtonModel
        // keeps the original text.
        nextButtonTitle = QLocale().toUpper(stage.buttons[0].buttonText);
    }
    // One button gives 1 < 2, so the secondary one stays hidden; a third is ignored.
    secondaryActionButtonIsHidden = stage.buttons.size() < 2;
    if (stage.buttons.size() >= 2) {
        secondaryActionButton = stage.buttons[1];
        secondaryActionButtonTitle = stage.buttons[1].buttonText;
    }
}

} // namespace ferrolin
