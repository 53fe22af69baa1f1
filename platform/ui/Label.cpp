#include "platform/ui/Label.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace ui {

namespace {

const QChar ellipsis(0x2026);
// The smallest scale a label shrinks its text to when no minimum is set.
constexpr double smallestScale = 0.1;
// How many measured widths a label keeps.
constexpr std::size_t measuredSizeLimit = 8;
// More characters than one line of any label shows: a label with a line limit lays out no
// more than its lines could show, so a text of any length costs it a bounded time.
constexpr int charactersPerLineBound = 1000;
// No glyph of a readable font is narrower (zero-width marks aside): at a known width, a line
// holds no more characters than the width over this.
constexpr double narrowestGlyphWidth = 2;

// A document is laid out whenever its text or its width is set, even to the width it has: the
// width goes first, and only when it changes.
void setTextWidth(QTextDocument& document, double width) {
    if (document.textWidth() != width)
        document.setTextWidth(width);
}

int lineCount(QTextDocument& document) {
    document.documentLayout()->documentSize(); // lays the document out
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout() ? block.layout()->lineCount() : 0;
    return lines;
}

// As much of `text` as `lines` lines could show at `lineWidth` (at any width when not above
// 0; all of it without a limit): one character more than the lines hold, so that the text
// still shows as cut; a pair of surrogates stays whole.
AttributedString textForLines(const AttributedString& text, int lines, double lineWidth) {
    const int perLine = lineWidth > 0 ? std::min(charactersPerLineBound,
                                                 int(std::ceil(lineWidth / narrowestGlyphWidth)))
                                      : charactersPerLineBound;
    if (lines == 0 || text.length() / lines <= perLine)
        return text;
    int keep = lines * perLine + 1;
    if (text.string().at(keep - 1).isHighSurrogate())
        ++keep;
    return text.substring(0, std::min(keep, text.length()));
}

// The document of `text` laid out at `width` (none when not above 0), wrapping as `mode` asks.
std::unique_ptr<QTextDocument> documentOf(const AttributedString& text, const Font& font,
                                          const Color& color, TextAlignment alignment,
                                          LineBreakMode mode, double width, double fontScale) {
    auto document = std::make_unique<QTextDocument>();
    QTextOption option;
    option.setWrapMode(mode == LineBreakMode::CharWrapping
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    setTextWidth(*document, width > 0 ? width : -1);
    text.fillDocument(*document, font, color, alignment, fontScale);
    return document;
}

// The height of the first `limit` lines (all lines when limit is 0).
double heightOfLines(QTextDocument& document, int limit) {
    const double total = document.documentLayout()->documentSize().height();
    if (limit <= 0)
        return total;
    int seen = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const QRectF blockRect = document.documentLayout()->blockBoundingRect(block);
        for (int index = 0; index < layout->lineCount(); ++index) {
            if (++seen == limit) {
                const QTextLine line = layout->lineAt(index);
                return std::min(total, blockRect.top() + line.rect().bottom());
            }
        }
    }
    return total;
}

// Where line `limit` starts and ends in the text; the document's end for both when it has
// fewer lines.
std::pair<int, int> lineSpan(QTextDocument& document, int limit) {
    int seen = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        for (int index = 0; index < layout->lineCount(); ++index) {
            if (++seen == limit) {
                const QTextLine line = layout->lineAt(index);
                const int start = block.position() + line.textStart();
                return {start, start + line.textLength()};
            }
        }
    }
    return {document.characterCount(), document.characterCount()};
}

} // namespace

Label::Label(const QRectF& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setContentCompressionResistancePriority(750, LayoutAxis::Horizontal);
}

Label::~Label() = default;

void Label::changed() {
    measuredSizes_.clear();
    cutLengths_.clear();
    firstBaseline_.reset();
    invalidateIntrinsicContentSize();
    update();
}

void Label::setText(const QString& text) {
    text_ = AttributedString(text);
    changed();
}

void Label::setAttributedText(const AttributedString& text) {
    text_ = text;
    changed();
}

void Label::setFont(const Font& font) {
    font_ = font;
    TextAttributes attributes;
    attributes.font = font;
    text_.addAttributes(attributes, 0, text_.length());
    changed();
}

void Label::setTextColor(const Color& color) {
    textColor_ = color;
    TextAttributes attributes;
    attributes.foregroundColor = color;
    text_.addAttributes(attributes, 0, text_.length());
    changed();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    update();
}

void Label::setNumberOfLines(int lines) {
    numberOfLines_ = std::max(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    changed();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    changed();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    changed();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    preferredMaxLayoutWidth_ = std::max(0.0, width);
    changed();
}

AttributedString Label::laidOutText(double lineWidth) const {
    return textForLines(text_, numberOfLines_, lineWidth);
}

std::unique_ptr<QTextDocument> Label::fullDocument(double width, double fontScale, bool wholeText,
                                                   double lineWidth) const {
    // A shrunk font fits more characters on a line than the width alone tells.
    if (lineWidth <= 0)
        lineWidth = fontScale == 1.0 ? width : -1;
    return documentOf(wholeText ? text_ : laidOutText(lineWidth), font_, textColor_, alignment_,
                      lineBreakMode_, width, fontScale);
}

QSizeF Label::oneLineSize(const QString& text, const Font& font) {
    if (text.isEmpty())
        return QSizeF(0, 0);
    auto document = documentOf(textForLines(AttributedString(text), 1, -1), font, Color::black(),
                               TextAlignment::Natural, LineBreakMode::TruncatingTail, -1, 1.0);
    return QSizeF(std::ceil(document->idealWidth()), std::ceil(heightOfLines(*document, 1)));
}

std::unique_ptr<QTextDocument> Label::layoutDocument(double width, int lines) const {
    if (lines <= 0)
        lines = numberOfLines_;
    double scale = 1.0;
    if (adjustsFontSize_ && numberOfLines_ == 1 && width > 0) {
        const double natural = fullDocument(-1)->idealWidth();
        if (natural > width)
            scale = std::max(minimumScaleFactor_ > 0 ? minimumScaleFactor_ : smallestScale,
                             width / natural);
    }
    auto document = fullDocument(width, scale);
    const bool truncating = lineBreakMode_ == LineBreakMode::TruncatingTail ||
                            lineBreakMode_ == LineBreakMode::TruncatingHead ||
                            lineBreakMode_ == LineBreakMode::TruncatingMiddle;
    if (lines == 0 || width <= 0 || !truncating || lineCount(*document) <= lines)
        return document;
    for (const auto& [cutWidth, cutLines, length] : cutLengths_) {
        if (cutWidth == width && cutLines == lines)
            return length > 0 ? cutDocument(length, width, scale, document->defaultTextOption())
                              : std::move(document);
    }
    // The most of the text that fits in the lines with "…" after it: a longer cut never takes
    // fewer lines, so it is found by halving, between the start of the last allowed line and
    // its end, with a layout per step rather than one per character trimmed.
    const auto fits = [&](int length, std::unique_ptr<QTextDocument>& laidOut) {
        laidOut = cutDocument(length, width, scale, document->defaultTextOption());
        return lineCount(*laidOut) <= lines;
    };
    std::unique_ptr<QTextDocument> best;
    std::unique_ptr<QTextDocument> candidate;
    const auto [lastLineStart, lastLineEnd] = lineSpan(*document, lines);
    int high = std::min(lastLineEnd, text_.length());
    int low = 0; // the longest cut known to fit; none yet
    if (high > 0 && fits(high, candidate)) {
        low = high;
        best = std::move(candidate);
    }
    if (!best) {
        --high;
        const int lastLine = std::min(lastLineStart, high);
        if (lastLine > 0) {
            if (fits(lastLine, candidate)) {
                low = lastLine;
                best = std::move(candidate);
            } else {
                high = lastLine - 1;
            }
        }
    }
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle, candidate)) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle - 1;
        }
    }
    if (cutLengths_.size() == measuredSizeLimit)
        cutLengths_.erase(cutLengths_.begin());
    cutLengths_.emplace_back(width, lines, low);
    // Not even "…" alone fits: the text is shown uncut, clipped by the lines.
    return best ? std::move(best) : std::move(document);
}

std::unique_ptr<QTextDocument> Label::cutDocument(int length, double width, double scale,
                                                  const QTextOption& option) const {
    // A pair of surrogates is never split.
    if (length > 0 && length < text_.length() && text_.string().at(length - 1).isHighSurrogate())
        --length;
    AttributedString cut = text_.substring(0, length);
    while (!cut.isEmpty() && cut.string().back().isSpace())
        cut = cut.substring(0, cut.length() - 1);
    TextAttributes attributes =
        cut.isEmpty() ? TextAttributes{} : cut.attributesAt(cut.length() - 1);
    attributes.attachment.reset();
    attributes.link.reset();
    cut.append(QString(ellipsis), attributes);
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultTextOption(option);
    setTextWidth(*document, width);
    cut.fillDocument(*document, font_, textColor_, alignment_, scale);
    return document;
}

double Label::textHeightForWidth(double width) const {
    auto document = fullDocument(width, 1.0, true);
    return std::ceil(document->size().height());
}

bool Label::isTruncated() const {
    if (text_.isEmpty())
        return false;
    auto document = fullDocument(bounds().width());
    if (numberOfLines_ > 0 && lineCount(*document) > numberOfLines_)
        return true;
    return document->size().height() > bounds().height() + 0.5;
}

QSizeF Label::intrinsicContentSize() const {
    if (text_.isEmpty())
        return QSizeF(0, 0);
    if (numberOfLines_ == 1)
        return sizeThatFits(QSizeF(-1, 0));
    if (preferredMaxLayoutWidth_ > 0)
        return sizeThatFits(QSizeF(preferredMaxLayoutWidth_, 0));
    // The width the text asks for, with the height it takes at the width the label was laid
    // out at when that is narrower. Asking for no more than that width would keep a label at
    // the width of an earlier, shorter text (a reused cell's), wrapping a text that fits.
    const QSizeF natural = sizeThatFits(QSizeF(-1, 0));
    const double laidOut = bounds().width();
    if (laidOut <= 0 || laidOut >= natural.width())
        return natural;
    return QSizeF(natural.width(), sizeThatFits(QSizeF(laidOut, 0)).height());
}

QSizeF Label::sizeThatFits(const QSizeF& size) const {
    if (text_.isEmpty())
        return QSizeF(0, 0);
    const double asked = size.width() > 0 ? size.width() : -1;
    for (const auto& [width, measured] : measuredSizes_) {
        if (width == asked)
            return measured;
    }
    const QSizeF measured = measure(asked);
    if (measuredSizes_.size() == measuredSizeLimit)
        measuredSizes_.erase(measuredSizes_.begin());
    measuredSizes_.emplace_back(asked, measured);
    return measured;
}

QSizeF Label::measure(double askedWidth) const {
    // The natural width matters only up to the width asked for, which the lines' text fills.
    auto document = fullDocument(-1, 1.0, false, askedWidth);
    const double naturalWidth = std::ceil(document->idealWidth());
    const double width = askedWidth > 0 ? std::min(askedWidth, naturalWidth) : naturalWidth;
    if (numberOfLines_ != 1) {
        // Laid out again at the width, the natural document is what layoutDocument would
        // build, unless its lines have to be cut.
        setTextWidth(*document, width > 0 ? width : -1);
        if (numberOfLines_ > 0 && width > 0 && lineCount(*document) > numberOfLines_)
            document = layoutDocument(width);
    }
    if (numberOfLines_ != 1 && document->idealWidth() > 0)
        setTextWidth(*document, width);
    const double height = heightOfLines(*document, numberOfLines_);
    return QSizeF(width, std::ceil(height));
}

QRectF Label::focusArea() const {
    const QRectF area = bounds();
    if (text_.isEmpty() || backgroundColor().alpha() > 0 || borderWidth() > 0 || area.isEmpty())
        return area;
    // Laid out and placed as `draw` does: centred vertically, along the alignment sideways.
    const QSizeF text = measure(area.width());
    const double width = std::min(text.width(), area.width());
    const double height = std::min(text.height(), area.height());
    double left = area.left();
    if (alignment_ == TextAlignment::Center)
        left += (area.width() - width) / 2;
    else if (alignment_ == TextAlignment::Right)
        left += area.width() - width;
    return QRectF(left, area.top() + (area.height() - height) / 2, width, height);
}

double Label::firstBaselineOffset() const {
    if (firstBaseline_ && firstBaseline_->first == bounds().size())
        return firstBaseline_->second;
    auto document = layoutDocument(bounds().width());
    const double textHeight = heightOfLines(*document, numberOfLines_);
    const double top = std::max(0.0, (bounds().height() - textHeight) / 2);
    const QTextBlock block = document->begin();
    const double ascent = block.isValid() && block.layout() && block.layout()->lineCount() > 0
                              ? block.layout()->lineAt(0).ascent()
                              : font_.ascender();
    firstBaseline_.emplace(bounds().size(), top + ascent);
    return top + ascent;
}

void Label::draw(QPainter& painter, const QRectF& rect) {
    if (text_.isEmpty() || rect.width() <= 0)
        return;
    auto document = layoutDocument(rect.width());
    // Lines the bounds are too short for are not drawn half: the last line that fits is cut
    // with "…" instead, so a cut text always shows it was cut.
    int lines =
        numberOfLines_ > 0 ? std::min(numberOfLines_, lineCount(*document)) : lineCount(*document);
    const int allowed = lines;
    while (lines > 1 && heightOfLines(*document, lines) > rect.height() + 0.5)
        --lines;
    if (lines < allowed)
        document = layoutDocument(rect.width(), lines);
    const double textHeight = std::min(heightOfLines(*document, lines), 1e6);
    const double top = std::max(0.0, (rect.height() - textHeight) / 2);
    painter.save();
    painter.translate(0, top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, 0, rect.width(), std::min(textHeight, rect.height()));
    painter.setClipRect(context.clip);
    document->documentLayout()->draw(&painter, context);
    painter.restore();
}

void Label::frameSizeChanged(const QSizeF& before) {
    // Wrapped text needs a new height when the width changes.
    if (numberOfLines_ != 1 && before.width() != size().width() && preferredMaxLayoutWidth_ <= 0)
        invalidateIntrinsicContentSize();
    update();
}

void Label::touchesEnded(const Touch& touch) {
    if (onLinkTapped) {
        auto document = layoutDocument(bounds().width());
        const double textHeight = heightOfLines(*document, numberOfLines_);
        const double top = std::max(0.0, (bounds().height() - textHeight) / 2);
        const QPointF point = convertFrom(touch.locationInWindow, nullptr) - QPointF(0, top);
        const QString anchor = document->documentLayout()->anchorAt(point);
        if (!anchor.isEmpty()) {
            onLinkTapped(QUrl(anchor));
            return;
        }
    }
    View::touchesEnded(touch);
}

} // namespace ui
