// The attributes of a run of attributed text. Every attribute is optional: a run without
// one takes the value of whatever shows the text (the label's font, colour, alignment).
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QRectF>
#include <QUrl>
#include <optional>

namespace ui {

enum class TextAlignment { Natural, Left, Center, Right, Justified };

enum class LineBreakMode {
    WordWrapping,
    CharWrapping,
    Clipping,
    TruncatingHead,
    TruncatingTail,
    TruncatingMiddle
};

/// Paragraph settings; a line height of 0 means "the font's own".
struct ParagraphStyle {
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    double lineSpacing = 0;
    std::optional<TextAlignment> alignment;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
    bool operator==(const ParagraphStyle&) const = default;
};

/// An inline image. `bounds` are in points relative to the baseline; y grows upwards, so a
/// negative y lowers the image below the baseline.
struct TextAttachment {
    Image image;
    QRectF bounds;
    bool operator==(const TextAttachment&) const = default;
};

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<double> kern; ///< extra space after each character, in points
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<QUrl> link;
    bool underline = false;
    std::optional<TextAttachment> attachment; ///< only on the attachment character

    /// `this` with every attribute that `other` sets taken from `other`.
    TextAttributes mergedWith(const TextAttributes& other) const;
    bool operator==(const TextAttributes&) const = default;
};

} // namespace ui
