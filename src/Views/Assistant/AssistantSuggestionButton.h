// The rounded suggestion button of the assistant (suggestion rows and the landing page's quick
// access): blue-framed, light blue, 15-point medium title.
#pragma once

#include "platform/ui/Button.h"

namespace ferrolin {

class AssistantSuggestionButton {
public:
    AssistantSuggestionButton() = delete;
    static ui::Button* make(int tag, const QString& title, double cornerRadius);
    /// The size a button made with `title` asks for (its intrinsic content size), found
    /// without making it: a row of many places them all before it makes those in sight.
    static QSizeF size(const QString& title);
};

} // namespace ferrolin
