/*
 * Supplies the text-field presets as shared constants. Each accessor builds its preset through one
 * helper on its first call and returns the same object by reference from then on, so a placeholder
 * keeps the wording it had at that first call.
 */
#include "Modules/Submission/SubmissionTextViewModel.h"

#include "Extensions/V350.h"
#include "Extensions/V361.h"

namespace ferrolin {

namespace {

// The braces fill font, characterLimit, placeHolder and placeHolderColor in the order the struct
// declares them. `alpha` sets how strongly the black placeholder shows: 0.4 is darker on white
// than 0.2.
SubmissionTextViewModel preset(bool bold, int limit, const QString& placeholder, double alpha) {
    return {bold ? ui::Font::boldSystem(18) : ui::Font::system(16), limit, placeholder,
            ui::Color::black().withAlpha(alpha)};
}

} // namespace

const SubmissionTextViewModel& SubmissionTextViewModel::title() {
    static const SubmissionTextViewModel model = preset(
        true, Constants::titleCharacterLimit, V350::submissionTitleTextviewPlaceholder(), 0.2);
    return model;
}

const SubmissionTextViewModel& SubmissionTextViewModel::linkTitle() {
    static const SubmissionTextViewModel model = preset(
        true, Constants::titleCharacterLimit, V361::submissionLinktitleTextviewPlaceholder(), 0.2);
    return model;
}

// Differs from title() only in its limit, 40 characters in place of 70.
const SubmissionTextViewModel& SubmissionTextViewModel::noteTitle() {
    static const SubmissionTextViewModel model = preset(
        true, Constants::noteTitleCharacterLimit, V350::submissionTitleTextviewPlaceholder(), 0.2);
    return model;
}

const SubmissionTextViewModel& SubmissionTextViewModel::description() {
    static const SubmissionTextViewModel model =
        preset(false, Constants::descriptionCharacterLimit,
               V350::submissionDescriptionTextviewPlaceholder(), 0.2);
    return model;
}

const SubmissionTextViewModel& SubmissionTextViewModel::noteDescription() {
    static const SubmissionTextViewModel model =
        preset(false, Constants::noteDescriptionCharacterLimit,
               V361::submissionNoteDescriptionTextviewPlaceholder(), 0.4);
    return model;
}

} // namespace ferrolin
