// Text with attributes on ranges of it: the value that labels, buttons and text views show.
//
// Kept as a UTF-16 string and a list of runs that cover it without gaps, each with one set of
// attributes; neighbouring runs with equal attributes are merged. Ranges are in UTF-16 code
// units, like QString's. Inline images are the object replacement character U+FFFC carrying a
// TextAttachment.
#pragma once

#include "platform/ui/TextAttributes.h"

#include <QString>
#include <vector>

class QTextDocument;

namespace ui {

class AttributedString {
public:
    struct Run {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    AttributedString(const QString& text, const TextAttributes& attributes = {});
    /// One attachment character showing `attachment`.
    static AttributedString withAttachment(const TextAttachment& attachment);

    const QString& string() const { return text_; }
    int length() const { return int(text_.size()); }
    bool isEmpty() const { return text_.isEmpty(); }
    const std::vector<Run>& runs() const { return runs_; }

    void append(const AttributedString& other);
    void append(const QString& text, const TextAttributes& attributes = {});
    /// Merges `attributes` into those of the range (clamped to the text).
    void addAttributes(const TextAttributes& attributes, int start, int length);
    /// Replaces the attributes of the range.
    void setAttributes(const TextAttributes& attributes, int start, int length);
    /// Attributes at a position; empty attributes outside the text.
    TextAttributes attributesAt(int index) const;
    AttributedString substring(int start, int length) const;

    /// A rich-text document of the text for layout and painting. Runs without a font or
    /// colour take `defaultFont` and `defaultColor`; paragraphs without an alignment take
    /// `alignment`.
    /// `fontScale` scales every font (labels that shrink their text to fit).
    void fillDocument(QTextDocument& document, const Font& defaultFont, const Color& defaultColor,
                      TextAlignment alignment, double fontScale = 1.0) const;

    bool operator==(const AttributedString&) const = default;

private:
    void normalise();

    QString text_;
    std::vector<Run> runs_;
};

} // namespace ui
