// The look and rules of one of the composer's text fields: font, character limit and
// placeholder. Five presets serve the four kinds of post.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <QString>

namespace ferrolin {

struct SubmissionTextViewModel {
    struct Constants {
        static constexpr int titleCharacterLimit = 70;
        static constexpr int descriptionCharacterLimit = 500;
        static constexpr int noteTitleCharacterLimit = 40;
        static constexpr int noteDescriptionCharacterLimit = 140;
    };

    ui::Font font;
    int characterLimit = 0;
    QString placeHolder;
    ui::Color placeHolderColor;

    /// The title of a video post.
    static const SubmissionTextViewModel& title();
    /// The title of a link post, which it needs.
    static const SubmissionTextViewModel& linkTitle();
    static const SubmissionTextViewModel& noteTitle();
    /// The description of a photo, link or video post.
    static const SubmissionTextViewModel& description();
    static const SubmissionTextViewModel& noteDescription();
};

} // namespace ferrolin
