// A program's terms as the login flow sends them (percent-encoded HTML) turned into one styled
// text: parsed as HTML so that its anchors become links, then set in the system font of 10
// points, centred, in one colour.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"

#include <QString>

#include <optional>

namespace ferrolin {

class TermsTextViewModel {
public:
    /// Nothing for no text or a malformed percent escape.
    static std::optional<TermsTextViewModel> make(const std::optional<QString>& html,
                                                  const ui::Color& color);

    ui::AttributedString termsText;
    ui::Color color;
};

} // namespace ferrolin
