#include "Extensions/LabelZR.h"

#include "platform/ui/Label.h"

#include <QTextDocument>
#include <QTextOption>

namespace ferrolin {

bool LabelZR::isTruncated(const ui::Label& label) {
    ui::AttributedString text = label.attributedText();
    if (text.isEmpty())
        return false;
    ui::TextAttributes font;
    font.font = label.font();
    text.addAttributes(font, 0, text.length());

    QTextDocument document;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    // Set before the text, the width costs no second layout.
    const double width = label.bounds().width();
    document.setTextWidth(width > 0 ? width : -1);
    text.fillDocument(document, label.font(), label.textColor(), label.textAlignment());
    return label.bounds().height() < document.size().height();
}

} // namespace ferrolin
