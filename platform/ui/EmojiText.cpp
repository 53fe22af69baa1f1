/*
 * Finds the stretches of a text to be drawn as colour pictures and builds the layout formats for
 * them. emojiRanges walks the text once by code point, trying keycaps, then flags, then
 * pictographs with their modifiers and joined parts; ICU supplies the character properties.
 * emojiFormats pairs each range with the colour face, and yields nothing when that face is not
 * installed.
 */
#include "platform/ui/EmojiText.h"

#include <QFontDatabase>

#include <unicode/uchar.h>

namespace ui {

namespace {

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr char32_t textPresentation = 0xFE0E;
constexpr char32_t emojiPresentation = 0xFE0F;
constexpr char32_t combiningKeycap = 0x20E3;

bool hasEmojiProperty(char32_t character, UProperty property) {
    return u_hasBinaryProperty(UChar32(character), property);
}

bool isRegionalIndicator(char32_t character) {
    return character >= 0x1F1E6 && character <= 0x1F1FF;
}

bool isTag(char32_t character) {
    return character >= 0xE0020 && character <= 0xE007F;
}

bool isKeycapBase(char32_t character) {
    return (character >= '0' && character <= '9') || character == '#' || character == '*';
}

// Reads the code points of a text, in UTF-16 positions.
class CodePoints {
public:
    explicit CodePoints(const QString& text) : text_(text) {}
    bool atEnd(int position) const { return position >= text_.size(); }
    // Returns 0 past the end, so the callers can look ahead without checking bounds: 0 matches
    // none of their tests. An unpaired surrogate comes back as its own value and counts as one
    // position.
    char32_t at(int position) const {
        if (atEnd(position))
            return 0;
        const QChar high = text_.at(position);
        if (high.isHighSurrogate() && position + 1 < text_.size() &&
            text_.at(position + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(high, text_.at(position + 1));
        return high.unicode();
    }
    int after(int position) const { return position + (at(position) > 0xFFFF ? 2 : 1); }

private:
    // Held by reference, so the text must outlive the reader.
    const QString& text_;
};

// One element of an emoji sequence from `position`: a pictograph with what modifies it (a
// presentation selector, a skin tone, tags). Returns where it ends, and whether it asks to be
// shown as a picture.
int readElement(const CodePoints& text, int position, bool& shownAsPicture) {
    const char32_t base = text.at(position);
    shownAsPicture = hasEmojiProperty(base, UCHAR_EMOJI_PRESENTATION);
    int end = text.after(position);
    const char32_t next = text.at(end);
    if (next == emojiPresentation) {
        shownAsPicture = true;
        end = text.after(end);
    } else if (next == textPresentation) {
        // A text selector ends the element at once; a skin tone or tag after it is not read as
        // part of it.
        shownAsPicture = false;
        return text.after(end);
    }
    if (hasEmojiProperty(text.at(end), UCHAR_EMOJI_MODIFIER)) {
        shownAsPicture = true;
        end = text.after(end);
    }
    while (isTag(text.at(end))) {
        shownAsPicture = true;
        end = text.after(end);
    }
    return end;
}

} // namespace

std::vector<TextRange> emojiRanges(const QString& text) {
    std::vector<TextRange> ranges;
    const CodePoints points(text);
    // Touching stretches merge into one: two 😀 in a row give start 0, length 4, not two ranges of
    // 2.
    const auto add = [&ranges](int start, int end) {
        if (!ranges.empty() && ranges.back().start + ranges.back().length == start)
            ranges.back().length += end - start;
        else
            ranges.push_back(TextRange{start, end - start});
    };
    int position = 0;
    while (!points.atEnd(position)) {
        const char32_t character = points.at(position);
        if (isKeycapBase(character)) {
            int end = points.after(position);
            if (points.at(end) == emojiPresentation)
                end = points.after(end);
            // The digit 1 with U+FE0F and U+20E3 makes one range of length 3. Without the keycap
            // mark only the base is passed over, so plain digits stay text.
            if (points.at(end) == combiningKeycap) {
                add(position, points.after(end));
                position = points.after(end);
            } else {
                position = points.after(position);
            }
            continue;
        }
        if (isRegionalIndicator(character)) {
            int end = points.after(position);
            // Indicators are taken in pairs, 4 positions for a flag, so four in a row read as two
            // flags. A single one is still marked, with length 2.
            if (isRegionalIndicator(points.at(end)))
                end = points.after(end);
            add(position, end);
            position = end;
            continue;
        }
        // Both properties are asked for because a skin tone standing alone has emoji presentation
        // but is not a pictograph.
        if (!hasEmojiProperty(character, UCHAR_EXTENDED_PICTOGRAPHIC) &&
            !hasEmojiProperty(character, UCHAR_EMOJI_PRESENTATION)) {
            position = points.after(position);
            continue;
        }
        bool picture = false;
        int end = readElement(points, position, picture);
        // A sequence joined by U+200D is one picture (a family, a profession).
        bool joined = false;
        // The joiner is taken only when a pictograph follows, so a trailing one stays outside the
        // range. A woman, U+200D and a laptop give 2 + 1 + 2 = 5 positions.
        while (points.at(end) == zeroWidthJoiner &&
               hasEmojiProperty(points.at(points.after(end)), UCHAR_EXTENDED_PICTOGRAPHIC)) {
            bool elementPicture = false;
            end = readElement(points, points.after(end), elementPicture);
            picture = picture || elementPicture;
            joined = true;
        }
        // A lone © is a pictograph but text by default, so it is passed over unless U+FE0F
        // follows.
        if (picture || joined)
            add(position, end);
        position = end;
    }
    return ranges;
}

const QString& colourEmojiFamily() {
    // Looked up once and kept for the life of the process, so a font installed later is not
    // noticed. Qt needs its application object before the font database is used.
    static const QString family = [] {
        const QString candidate = QStringLiteral("Noto Color Emoji");
        return QFontDatabase::families().contains(candidate) ? candidate : QString();
    }();
    return family;
}

QTextCharFormat emojiFormat(QTextCharFormat format) {
    if (!colourEmojiFamily().isEmpty())
        format.setFontFamilies(QStringList{colourEmojiFamily()});
    return format;
}

QList<QTextLayout::FormatRange> emojiFormats(const QString& text) {
    QList<QTextLayout::FormatRange> formats;
    // Without the face the formats would change nothing, so the scan is skipped.
    if (colourEmojiFamily().isEmpty())
        return formats;
    const QTextCharFormat format = emojiFormat();
    for (const TextRange& range : emojiRanges(text))
        formats.append(QTextLayout::FormatRange{range.start, range.length, format});
    return formats;
}

} // namespace ui
