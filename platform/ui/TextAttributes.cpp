/*
 * Overlays one run's attributes on another's, starting from a copy of the base.
 */
#include "platform/ui/TextAttributes.h"

namespace ui {

TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
    TextAttributes merged = *this;
    if (other.font)
        merged.font = other.font;
    if (other.foregroundColor)
        merged.foregroundColor = other.foregroundColor;
    if (other.backgroundColor)
        merged.backgroundColor = other.backgroundColor;
    if (other.kern)
        merged.kern = other.kern;
    // Replaced whole: a style that sets only `lineSpacing` also clears the base's alignment.
    if (other.paragraphStyle)
        merged.paragraphStyle = other.paragraphStyle;
    if (other.link)
        merged.link = other.link;
    // A plain bool has no unset state, so merging can only switch underlining on.
    if (other.underline)
        merged.underline = true;
    if (other.attachment)
        merged.attachment = other.attachment;
    return merged;
}

} // namespace ui
