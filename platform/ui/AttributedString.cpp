/*
 * Keeps styled text as a plain string with a list of attribute runs, and writes it into a
 * QTextDocument. The methods here keep the runs sorted, free of overlaps and covering the whole
 * text; edits rebuild the list and pass through normalise, which joins equal neighbours.
 * fillDocument walks the runs, splits them at line breaks and attachments, and gives each piece a
 * Qt format. Images travel inside the character format as custom properties, which the document's
 * layout hands back to AttachmentRenderer for measuring and drawing.
 */
#include "platform/ui/AttributedString.h"

#include "platform/ui/EmojiText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

namespace ui {

namespace {

constexpr QChar attachmentCharacter(0xFFFC);
// Qt leaves object types from UserObject and property ids from UserProperty to the application.
// fillDocument writes these ids and the renderer reads them, so both sides must use the same ones.
constexpr int attachmentObjectType = QTextFormat::UserObject + 1;
constexpr int attachmentImageProperty = QTextFormat::UserProperty + 1;
constexpr int attachmentBoundsProperty = QTextFormat::UserProperty + 2;

// Draws inline images at their size, raised or lowered by the y of their bounds.
class AttachmentRenderer : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The layout reserves this much room in the line. fillDocument has already replaced empty
    // bounds by the image's size.
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        return format.property(attachmentBoundsProperty).toRectF().size();
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        const QImage image = format.property(attachmentImageProperty).value<QImage>();
        const QRectF bounds = format.property(attachmentBoundsProperty).toRectF();
        // A positive y raises the image and a negative one lowers it: y = -3 draws it 3 further
        // down. The image is scaled to fill the rectangle.
        painter->drawImage(rect.translated(0, -bounds.y()), image);
    }
};

AttachmentRenderer& attachmentRenderer() {
    // One renderer serves every document. The layouts do not own it, so it has to outlive them,
    // which a static does.
    static AttachmentRenderer renderer;
    return renderer;
}

Qt::Alignment qtAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Justified:
        return Qt::AlignJustify;
    case TextAlignment::Natural:
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat charFormat(const TextAttributes& attributes, const Font& defaultFont,
                           const Color& defaultColor) {
    QTextCharFormat format;
    // Setting all font properties writes letter spacing and underline too, so the kerning and
    // underline below must come after it or they would be overwritten.
    format.setFont(attributes.font.value_or(defaultFont).toQFont(),
                   QTextCharFormat::FontPropertiesAll);
    format.setForeground(attributes.foregroundColor.value_or(defaultColor).toQColor());
    if (attributes.backgroundColor)
        format.setBackground(attributes.backgroundColor->toQColor());
    if (attributes.kern) {
        // Without the absolute type, Qt would read the kerning as a percentage of the letter's
        // width.
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(*attributes.kern);
    }
    if (attributes.link) {
        format.setAnchor(true);
        format.setAnchorHref(attributes.link->toString());
    }
    format.setFontUnderline(attributes.underline);
    return format;
}

// The paragraph's own alignment wins over the one passed in, which serves only as the default.
QTextBlockFormat blockFormat(const TextAttributes& attributes, TextAlignment alignment) {
    QTextBlockFormat format;
    const ParagraphStyle style = attributes.paragraphStyle.value_or(ParagraphStyle{});
    format.setAlignment(qtAlignment(style.alignment.value_or(alignment)));
    // The maximum wins when both are set: minimum 18 and maximum 22 give lines of 22, minimum 18
    // alone gives 18. Line spacing counts only when neither is set.
    const double fixed =
        style.maximumLineHeight > 0 ? style.maximumLineHeight : style.minimumLineHeight;
    if (fixed > 0)
        format.setLineHeight(fixed, QTextBlockFormat::FixedHeight);
    else if (style.lineSpacing > 0)
        format.setLineHeight(style.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    return format;
}

// Where a stretch of plain text in a run stops: a line break starts a block, and the
// attachment character of a run with an attachment is an inline image.
bool endsPlainText(QChar character, const TextAttributes& attributes) {
    return character == QLatin1Char('\n') ||
           (character == attachmentCharacter && attributes.attachment);
}

// Inserts `text` in `format`, its emoji in the colour emoji face.
void insertMarkingEmoji(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    // `position` marks how far the text has been inserted, so the ranges must come in ascending
    // order. For five characters with a range at 2 of length 2, it inserts 0 to 2 plain, 2 to 4 as
    // emoji, then the last one plain.
    int position = 0;
    for (const TextRange& emoji : emojiRanges(text)) {
        if (emoji.start > position)
            cursor.insertText(text.mid(position, emoji.start - position), format);
        cursor.insertText(text.mid(emoji.start, emoji.length), emojiFormat(format));
        position = emoji.start + emoji.length;
    }
    if (position < text.size())
        cursor.insertText(text.mid(position), format);
}

} // namespace

AttributedString::AttributedString(const QString& text, const TextAttributes& attributes)
    : text_(text) {
    // An empty string gets no run, so its attributes are not kept.
    if (!text.isEmpty())
        runs_.push_back(Run{0, int(text.size()), attributes});
}

AttributedString AttributedString::withAttachment(const TextAttachment& attachment) {
    TextAttributes attributes;
    attributes.attachment = attachment;
    // The attachment takes one character of the string, so that it counts as one position in
    // lengths and ranges.
    return AttributedString(QString(attachmentCharacter), attributes);
}

void AttributedString::append(const AttributedString& other) {
    // Read before the text grows: appended to 5 characters, a run that started at 0 must start at
    // 5.
    const int offset = length();
    text_ += other.text_;
    for (Run run : other.runs_) {
        run.start += offset;
        runs_.push_back(run);
    }
    normalise();
}

void AttributedString::append(const QString& text, const TextAttributes& attributes) {
    append(AttributedString(text, attributes));
}

// Replaces what the range had, where addAttributes merges. The range is cut to the text: start 8
// and length 5 in 10 characters cover 8 to 10.
void AttributedString::setAttributes(const TextAttributes& attributes, int start, int length) {
    start = std::clamp(start, 0, this->length());
    const int end = std::clamp(start + std::max(0, length), start, this->length());
    if (start == end)
        return;
    std::vector<Run> runs;
    for (const Run& run : runs_) {
        const int runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) {
            runs.push_back(run);
            continue;
        }
        // A run that straddles the range keeps its parts outside it: for a run from 0 to 10 and a
        // range from 3 to 7, the pieces 0 to 3 and 7 to 10 stay.
        if (run.start < start)
            runs.push_back(Run{run.start, start - run.start, run.attributes});
        if (runEnd > end)
            runs.push_back(Run{end, runEnd - end, run.attributes});
    }
    runs.push_back(Run{start, end - start, attributes});
    // The new run was added last whatever its place; normalise only joins neighbours that follow
    // each other in the list.
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.start < b.start; });
    runs_ = std::move(runs);
    normalise();
}

void AttributedString::addAttributes(const TextAttributes& attributes, int start, int length) {
    start = std::clamp(start, 0, this->length());
    const int end = std::clamp(start + std::max(0, length), start, this->length());
    // Apply per existing run so that each keeps what the new attributes leave unset.
    const std::vector<Run> runs = runs_;
    // The loop walks a copy because setAttributes replaces the run list on each pass. Text
    // positions do not change, so the copied ranges stay valid.
    for (const Run& run : runs) {
        const int from = std::max(start, run.start);
        const int to = std::min(end, run.start + run.length);
        if (from < to)
            setAttributes(run.attributes.mergedWith(attributes), from, to - from);
    }
}

// An index outside the text gives default attributes; fillDocument relies on this for an empty
// string and for a line break at the very end.
TextAttributes AttributedString::attributesAt(int index) const {
    for (const Run& run : runs_)
        if (index >= run.start && index < run.start + run.length)
            return run.attributes;
    return {};
}

AttributedString AttributedString::substring(int start, int length) const {
    start = std::clamp(start, 0, this->length());
    const int end = std::clamp(start + std::max(0, length), start, this->length());
    AttributedString result;
    result.text_ = text_.mid(start, end - start);
    for (const Run& run : runs_) {
        const int from = std::max(start, run.start);
        const int to = std::min(end, run.start + run.length);
        // Starts are shifted to the new string: of a run from 4 to 10, a substring from 6 keeps a
        // run at 0 of length 4.
        if (from < to)
            result.runs_.push_back(Run{from - start, to - from, run.attributes});
    }
    return result;
}

// Expects runs sorted by start. It drops empty ones and joins touching runs with equal attributes,
// so repeated edits do not leave the text in ever smaller pieces.
void AttributedString::normalise() {
    std::vector<Run> merged;
    for (const Run& run : runs_) {
        if (run.length <= 0)
            continue;
        if (!merged.empty() && merged.back().attributes == run.attributes &&
            merged.back().start + merged.back().length == run.start)
            merged.back().length += run.length;
        else
            merged.push_back(run);
    }
    runs_ = std::move(merged);
}

void AttributedString::fillDocument(QTextDocument& document, const Font& baseFont,
                                    const Color& defaultColor, TextAlignment alignment,
                                    double fontScale) const {
    // The scale applies to the default font here and to a run's own font below: 16 at a scale of
    // 1.5 becomes 24.
    const Font defaultFont =
        fontScale == 1.0 ? baseFont : baseFont.withSize(baseFont.size() * fontScale);
    document.clear();
    // The text is set once and never edited, so it keeps no undo history.
    document.setUndoRedoEnabled(false);
    document.setDocumentMargin(0);
    document.setDefaultFont(defaultFont.toQFont());
    // Handlers belong to a document's layout, so each document needs this before its text is laid
    // out.
    document.documentLayout()->registerHandler(attachmentObjectType, &attachmentRenderer());
    QTextCursor cursor(&document);
    // One edit: the document is laid out once when it is done, not after every insertion.
    cursor.beginEditBlock();
    // A cleared document already has one block, which no line break will create, so the first
    // paragraph is styled here.
    cursor.setBlockFormat(blockFormat(attributesAt(0), alignment));
    for (const Run& run : runs_) {
        TextAttributes attributes = run.attributes;
        if (attributes.font && fontScale != 1.0)
            attributes.font = attributes.font->withSize(attributes.font->size() * fontScale);
        const QTextCharFormat format = charFormat(attributes, defaultFont, defaultColor);
        const QString text = text_.mid(run.start, run.length);
        int position = 0;
        while (position < text.size()) {
            const QChar character = text.at(position);
            if (character == QLatin1Char('\n')) {
                // The new block belongs to the text after the break, which may lie in the next
                // run, so that text's paragraph style is used. Where it has none, or the text ends
                // here, the run with the break decides.
                const TextAttributes next = attributesAt(run.start + position + 1);
                cursor.insertBlock(
                    blockFormat(next.paragraphStyle ? next : run.attributes, alignment), format);
                ++position;
                continue;
            }
            if (character == attachmentCharacter && run.attributes.attachment) {
                const TextAttachment& attachment = *run.attributes.attachment;
                QTextCharFormat object = format;
                object.setObjectType(attachmentObjectType);
                QRectF bounds = attachment.bounds;
                // Only the size is filled in; the y that raises or lowers the image stays.
                if (bounds.size().isEmpty())
                    bounds.setSize(attachment.image.size());
                object.setProperty(attachmentImageProperty, attachment.image.toQImage());
                object.setProperty(attachmentBoundsProperty, bounds);
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
                ++position;
                continue;
            }
            // Plain text runs to the next line break or attachment. A U+FFFC of a run without
            // an attachment is plain text too: Qt sets it as an object it has no handler for,
            // so it takes no room, and the document's positions stay those of the string.
            int end = position + 1;
            // The character at `position` is known to be plain, so the search starts one further
            // on. In "ab", a break, then "cd", the first stretch ends at 2, the break moves on to
            // 3, and "cd" follows.
            while (end < text.size() && !endsPlainText(text.at(end), run.attributes))
                ++end;
            insertMarkingEmoji(cursor, text.mid(position, end - position), format);
            position = end;
        }
    }
    cursor.endEditBlock();
}

} // namespace ui

#include "AttributedString.moc"
