#include "Extensions/LabelZR.h"

#include "platform/ui/Label.h"

#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace ferrolin {

namespace {

/// The height of `text` laid out at `width` (none when not above 0) in the label's settings.
double laidOutHeight(const ui::AttributedString& text, const ui::Label& label, double width) {
    QTextDocument document;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    // Set before the text, the width costs no second layout.
    document.setTextWidth(width > 0 ? width : -1);
    text.fillDocument(document, label.font(), label.textColor(), label.textAlignment());
    return document.size().height();
}

/// The first `length` characters of `text`, a pair of surrogates kept whole.
ui::AttributedString leading(const ui::AttributedString& text, int length) {
    if (length < text.length() && text.string().at(length - 1).isHighSurrogate())
        ++length;
    return text.substring(0, std::min(length, text.length()));
}

} // namespace

bool LabelZR::isTruncated(const ui::Label& label) {
    ui::AttributedString text = label.attributedText();
    if (text.isEmpty())
        return false;
    ui::TextAttributes font;
    font.font = label.font();
    text.addAttributes(font, 0, text.length());

    // Only the lines the bounds can show, and one more, are laid out: a text's beginning is
    // never taller than the whole text, so a beginning taller than the bounds shows the text
    // cut. The beginning starts at what the bounds' lines could hold were every character a
    // quarter of the font's size wide, and doubles while it fits and is not the whole text.
    const double width = label.bounds().width();
    const double height = label.bounds().height();
    const double pointSize = std::max(1.0, label.font().size());
    const double lines = std::floor(height / pointSize) + 2;
    const double perLine = width > 0 ? std::ceil(width / (pointSize / 4)) : 1000;
    int length = int(std::min(lines * perLine, double(text.length())));
    for (;;) {
        const bool whole = length >= text.length();
        if (height < laidOutHeight(whole ? text : leading(text, length), label, width))
            return true;
        if (whole)
            return false;
        length = length > text.length() / 2 ? text.length() : length * 2;
    }
}

} // namespace ferrolin
