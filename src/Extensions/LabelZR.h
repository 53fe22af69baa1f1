// Whether a label's text is cut off: a feed card shows its "more" control only then.
#pragma once

namespace ui {
class Label;
}

namespace ferrolin {

class LabelZR {
public:
    LabelZR() = delete;

    /// True when the label's text, set wholly in the label's font, needs more height at the
    /// label's width than the label's bounds have. An empty text is never cut off.
    static bool isTruncated(const ui::Label& label);
};

} // namespace ferrolin
