// Emoji drawn in colour. Qt leaves the face of each character to the font's families in their
// order, so a text face with black-and-white glyphs for some emoji (DejaVu has ☕ and 😀) draws
// them itself. The text views mark the stretches that are emoji with the colour emoji face.
#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

#include <vector>

namespace ui {

/// A stretch of a text, in its UTF-16 positions.
struct TextRange {
    int start = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

/// The stretches of `text` that are emoji shown as pictures: a character that is one by default
/// (☕ 😀), one asked for by U+FE0F, with its skin tone, joined to others by U+200D, a keycap, a
/// flag. Characters that are text by default (© ™ ↔, a digit) stay text.
std::vector<TextRange> emojiRanges(const QString& text);

/// The colour emoji face, empty when it is not installed.
const QString& colourEmojiFamily();

/// `format` drawn in the colour emoji face alone.
QTextCharFormat emojiFormat(QTextCharFormat format = {});

/// Formats for a layout of `text` that draw its emoji in the colour emoji face.
QList<QTextLayout::FormatRange> emojiFormats(const QString& text);

} // namespace ui
