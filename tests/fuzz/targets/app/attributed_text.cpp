// Attributed text as labels and buttons show it: runs with every attribute, inline images,
// object replacement characters with and without an image, line breaks, laid out into a
// document and shown by a label (measured, cut to its lines, drawn) and a button.
//
// The input is two bytes of label settings, then runs: a byte of attribute flags, a byte that
// picks the text's encoding, four bytes of attribute values and the run's text up to a zero
// byte (UTF-8, or UTF-16 for an odd encoding byte, so that lone surrogates come through too).
// Only the first 2,048 bytes count.
#include "Extensions/LabelZR.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Reads the input front to back; past its end every byte is zero.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return position_ >= size_; }
    std::uint8_t byte() { return atEnd() ? 0 : data_[position_++]; }
    /// The bytes up to the next zero byte (which is passed over) or the end.
    QByteArray field() {
        const std::size_t start = position_;
        while (!atEnd() && data_[position_] != 0)
            ++position_;
        const QByteArray field = fuzz::bytes(data_ + start, position_ - start);
        byte();
        return field;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Enough for a text longer than a one-line label lays out; a longer input costs layouts of its
// whole length and reaches nothing more.
constexpr std::size_t longestInput = 2048;

enum Flag : std::uint8_t {
    HasFont = 0x01,
    HasForeground = 0x02,
    HasBackground = 0x04,
    HasKern = 0x08,
    HasParagraphStyle = 0x10,
    HasLink = 0x20,
    Underlined = 0x40,
    HasAttachment = 0x80,
};

ui::TextAttributes attributes(std::uint8_t flags, const std::array<std::uint8_t, 4>& values) {
    const auto [a, b, c, d] = values;
    ui::TextAttributes attributes;
    // The sizes views use, and some extremes: each new size costs a font of its own, which
    // would slow the run down more than it finds.
    static constexpr double sizes[] = {1, 9, 10, 12, 14, 15, 17, 20, 28, 60};
    if (flags & HasFont)
        attributes.font = ui::Font::system(sizes[a % std::size(sizes)], ui::Font::Weight(b % 5));
    if (flags & HasForeground)
        attributes.foregroundColor = ui::Color(c / 255.0, d / 255.0, a / 255.0, b / 255.0);
    if (flags & HasBackground)
        attributes.backgroundColor = ui::Color(d / 255.0, c / 255.0, b / 255.0, a / 255.0);
    if (flags & HasKern)
        attributes.kern = (d - 128) / 8.0;
    if (flags & HasParagraphStyle) {
        ui::ParagraphStyle style;
        style.minimumLineHeight = a % 50;
        style.maximumLineHeight = b % 50;
        style.lineSpacing = c % 20;
        if (d % 6 < 5)
            style.alignment = ui::TextAlignment(d % 6);
        style.lineBreakMode = ui::LineBreakMode(d / 6 % 6);
        attributes.paragraphStyle = style;
    }
    if (flags & HasLink)
        attributes.link = QUrl(QStringLiteral("https://example.com/%1").arg(a));
    attributes.underline = flags & Underlined;
    if (flags & HasAttachment) {
        const ui::Image image =
            ui::Image::filled(ui::Color(1, 0, 0), QSizeF(a % 40, b % 40), 1 + c % 3);
        attributes.attachment =
            ui::TextAttachment{image, QRectF(0, (c - 128) / 4.0, d % 50, a % 50)};
    }
    return attributes;
}

// A character the system fonts lack sends every layout of it to the font database for a
// fallback (a miss is not remembered), which costs more than all the rest of an input and
// reaches no code of ours that other characters miss: such characters become printable
// ASCII. The alphabets up to U+07FF (right-to-left ones among them), general punctuation
// (direction marks, separators, zero widths), U+FFFC and surrogates, lone ones too, stay.
QChar withinFonts(QChar character) {
    const char16_t code = character.unicode();
    const bool kept = code < 0x800 || (code >= 0x2000 && code < 0x2070) || code == 0xFFFC ||
                      character.isSurrogate();
    return kept ? character : QChar(char16_t(u' ' + code % 0x5F));
}

QString runText(const QByteArray& field, bool utf16) {
    QString text =
        utf16 ? QString(reinterpret_cast<const QChar*>(field.constData()), field.size() / 2)
              : QString::fromUtf8(field);
    for (QChar& character : text)
        character = withinFonts(character);
    return text;
}

void checkSize(const QSizeF& size, const char* what) {
    fuzz::check(std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() >= 0 &&
                    size.height() >= 0,
                what);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::limitInputLength(argc, argv, longestInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareWidgets();
    Input input(data, std::min(size, longestInput));
    const std::uint8_t settings = input.byte();
    const std::uint8_t widthByte = input.byte();
    const double width = widthByte == 0 ? -1 : widthByte * 2;

    ui::AttributedString text;
    while (!input.atEnd()) {
        const std::uint8_t flags = input.byte();
        const bool utf16 = input.byte() & 0x01;
        const std::array<std::uint8_t, 4> values{input.byte(), input.byte(), input.byte(),
                                                 input.byte()};
        text.append(runText(input.field(), utf16), attributes(flags, values));
    }
    // The ranged edits that views make (a label's font and colour over the whole text).
    if (settings & 0x80) {
        ui::TextAttributes bold;
        bold.font = ui::Font::boldSystem(12);
        text.addAttributes(bold, widthByte % 7, settings % 11);
        text = text.substring(settings % 3, text.length());
    }

    QTextDocument document;
    document.setTextWidth(width);
    text.fillDocument(document, ui::Font::system(15), ui::Color::black(),
                      ui::TextAlignment(settings % 5), settings & 0x20 ? 0.5 : 1.0);
    checkSize(document.size(), "a document has a size");
    fuzz::check(document.characterCount() <= text.length() + 1,
                "a document holds no more characters than its text");

    // One label and button for the whole run: making widgets costs more than laying text out.
    static ui::Label& label = *new ui::Label();
    static ui::Button& button = *new ui::Button();
    label.setFrame(QRectF(0, 0, width > 0 ? width : 200, 10 + settings % 100));
    label.setAttributedText(text);
    label.setNumberOfLines(settings % 4);
    label.setLineBreakMode(ui::LineBreakMode((settings >> 2) % 6));
    label.setAdjustsFontSizeToFitWidth(settings & 0x40);
    label.setMinimumScaleFactor((widthByte % 10) / 10.0);
    checkSize(label.sizeThatFits(QSizeF(width, 0)), "a label measures");
    checkSize(label.intrinsicContentSize(), "a label has a size of its own");
    label.isTruncated();
    label.firstBaselineOffset();
    ferrolin::LabelZR::isTruncated(label);
    label.render(&fuzz::canvas());

    button.setFrame(QRectF(0, 0, 120, 44));
    button.setAttributedTitle(text);
    checkSize(button.intrinsicContentSize(), "a button measures");

    // Nothing of the input outlives it: libFuzzer counts an input that leaves more allocations
    // than it frees as a possible leak and scans the whole heap for it, which costs more than
    // a hundred inputs.
    label.setAttributedText({});
    button.setAttributedTitle(std::nullopt);
    return 0;
}
