// The object replacement character U+FFFC stands for an inline image only where a run carries
// an attachment; anywhere else (text from the service may hold it) it is plain text, which
// labels and buttons lay out, measure, cut and draw like any other.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Runs strings holding U+FFFC through the document, label and button code to see that only a real
// attachment counts as an image. Each entry of texts is joined by withAttachmentAfter to one
// attachment and a further bare U+FFFC. The result is poured into a QTextDocument, where
// characters and inline objects are counted, and set on labels that measure, cut and draw it.
// Buttons get the bare text alone, so there every U+FFFC is an ordinary character.
const QString object(QChar(0xFFFC));

const QString texts[] = {
    object,
    u"A"_qs + object + u"B"_qs,
    object + object + u"\n"_qs + object,
    (u"Words that wrap over lines "_qs + object).repeated(12),
};

// The link covers only the leading text. The tail begins with a U+FFFC that has no attachment, so
// the one real image has a bare character right behind it and, for most texts, bare ones before it
// too.
ui::AttributedString withAttachmentAfter(const QString& text) {
    ui::TextAttributes linked;
    linked.link = QUrl(u"https://example.com/terms"_qs);
    ui::AttributedString attributed(text, linked);
    attributed.append(ui::AttributedString::withAttachment(
        ui::TextAttachment{ui::Image::filled(ui::Color(1, 0, 0), QSizeF(8, 8)), QRectF()}));
    attributed.append(object + u" end"_qs);
    return attributed;
}

// Inline objects in the document, in order of position.
int objectCount(const QTextDocument& document) {
    int objects = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // This counts fragments, not characters: neighbours with the same format can share one
        // fragment. That is enough here, where a document holds a single attachment.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            objects += fragment.fragment().charFormat().objectType() != QTextFormat::NoObject;
    }
    return objects;
}

TEST(ObjectCharacterTest, WithoutAnAttachmentItIsPlainTextOfTheDocument) {
    for (const QString& text : texts) {
        const ui::AttributedString attributed = withAttachmentAfter(text);
        QTextDocument document;
        attributed.fillDocument(document, ui::Font::system(15), ui::Color::black(),
                                ui::TextAlignment::Left);
        // The extra one is the end of the last block, which QTextDocument counts even when it is
        // empty.
        EXPECT_EQ(document.characterCount(), attributed.length() + 1)
            << "every character of the string has its place in the document";
        EXPECT_EQ(objectCount(document), 1) << "only the attachment is an image";
        // The raw text keeps U+FFFC and marks block ends with U+2029, so those are turned back
        // into newlines before comparing. The third text, which has a line break, needs this.
        QString raw = document.toRawText();
        raw.replace(QChar::ParagraphSeparator, u'\n');
        EXPECT_EQ(raw, attributed.string());
    }
}

TEST(ObjectCharacterTest, LabelsAndButtonsMeasureCutAndDrawIt) {
    ui::Label plain;
    plain.setText(u"AB"_qs);
    // The height of one line of ordinary letters is the yardstick for the limits below: with two
    // lines allowed, a label may be at most twice this plus one point.
    const double lineHeight = plain.sizeThatFits(QSizeF()).height();
    for (const QString& text : texts) {
        for (const int lines : {0, 1, 2}) {
            ui::Window window(QSizeF(375, 667));
            auto* label = new ui::Label(QRectF(0, 0, 120, 60));
            label->setAttributedText(withAttachmentAfter(text));
            label->setNumberOfLines(lines);
            label->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
            label->setAdjustsFontSizeToFitWidth(lines == 1);
            window.addSubview(label);
            for (const double width : {-1.0, 40.0, 120.0}) {
                const QSizeF size = label->sizeThatFits(QSizeF(width, 0));
                EXPECT_GT(size.width(), 0);
                // A line of nothing but the character has nothing to show, and no height.
                if (lines != 1 || !text.startsWith(object + object)) {
                    EXPECT_GE(size.height(), lineHeight);
                }
                if (lines > 0) {
                    EXPECT_LE(size.height(), lines * lineHeight + 1) << lines << " lines";
                }
            }
            // The results are not compared. The calls only have to get through each text and line
            // limit.
            label->isTruncated();
            label->firstBaselineOffset();

            auto* button = new ui::Button(QRectF(0, 100, 200, 44));
            button->setTitle(text + u" OK"_qs);
            window.addSubview(button);
            EXPECT_GT(button->intrinsicContentSize().width(), 0);
            EXPECT_FALSE(window.snapshot(1).isNull());
            EXPECT_EQ(button->titleLabel()->attributedText().string(), text + u" OK"_qs);
        }
    }
}

} // namespace
