// How the submission screens read a member's text: present and not empty, and trimmed of the
// blanks and line breaks around it (none when nothing is left).
#pragma once

#include "Extensions/StringZR.h"

#include <QString>

#include <optional>

namespace ferrolin::SubmissionText {

inline bool nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

inline std::optional<QString> trimmedOrNone(const QString& text) {
    const QString trimmed = StringZR::trimWhiteSpaceNewline(text);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace ferrolin::SubmissionText
