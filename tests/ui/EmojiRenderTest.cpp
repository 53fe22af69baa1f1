// Emoji are drawn in colour, also those that a text face on the desktop has black-and-white
// glyphs for (DejaVu Sans, the system's fallback, has ☕ and 😀), in labels, text views and
// fields; characters that are text by default stay text.
#include "platform/ui/ElidingLineEdit.h"
#include "platform/ui/EmojiText.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

/// How many pixels of `image` are clearly coloured: black text on white has none.
int colouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            count += colour.hsvSaturationF() > 0.4 && colour.valueF() > 0.3;
        }
    return count;
}

/// The families of the faces that draw `text` in `font`.
QStringList facesDrawing(const QString& text, const ui::Font& font) {
    QTextLayout layout(text, font.toQFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    return families;
}

TEST(EmojiRenderTest, EmojiAreDrawnInColourWhereATextFaceHasAGlyphForThem) {
    const ui::Font fonts[] = {ui::Font::system(40), ui::Font::system(40, ui::Font::Weight::Bold),
                              ui::Font::system(40).italic(), ui::Font::named(u"Helvetica"_qs, 40)};
    for (const QString& emoji : {u"☕"_qs, u"😀"_qs, u"🚢"_qs}) {
        for (const ui::Font& font : fonts) {
            SCOPED_TRACE(emoji.toStdString() + " in " + font.family().toStdString());
            EXPECT_EQ(facesDrawing(emoji, font), QStringList{u"Noto Color Emoji"_qs});

            ui::Window window;
            auto* label = new ui::Label(QRectF(0, 0, 60, 60));
            label->setFont(font);
            label->setTextColor(ui::Color::black());
            label->setText(emoji);
            window.addSubview(label);
            window.makeKeyAndVisible();
            EXPECT_GT(colouredPixels(window.snapshot(2).copy(0, 0, 120, 120)), 20);
        }
    }
    // Text around them keeps its own face.
    EXPECT_EQ(facesDrawing(u"Tea"_qs, ui::Font::system(17)),
              QStringList{ui::Font::system(17).family()});
}

// The stretches that are pictures: whole sequences, and nothing that is text by default.
TEST(EmojiRenderTest, EmojiRangesCoverWholeSequencesAndLeaveTextEmojiAlone) {
    using Ranges = std::vector<ui::TextRange>;
    const struct {
        QString text;
        Ranges ranges;
    } cases[] = {
        {u"Tea ☕ now"_qs, {{4, 1}}},
        {u"😀🚢"_qs, {{0, 4}}},
        {u"ok 👍🏽"_qs, {{3, 4}}},             // with its skin tone
        {u"👨‍👩‍👧 home"_qs, {{0, 8}}}, // a family joined by U+200D
        {u"🇳🇴 and 🏴󠁧󠁢󠁳󠁣󠁴󠁿"_qs,
         {{0, 4}, {9, 14}}},                              // a flag, a region's flag
        {u"press 1️⃣ or #⃣"_qs, {{6, 3}, {13, 2}}}, // keycaps
        {u"❤️ ↔️"_qs, {{0, 2}, {3, 2}}},          // asked for as pictures
        {u"☕︎"_qs, {}},                               // asked for as text
        {u"© 1 ™ ↔ 2026 #1 *"_qs, {}},                    // text by default
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text.toStdString());
        EXPECT_EQ(ui::emojiRanges(example.text), example.ranges);
    }
}

/// The faces that draw a laid-out document, with the glyphs each draws.
std::vector<std::pair<QString, int>> facesDrawing(QTextDocument& document) {
    document.documentLayout()->documentSize(); // lays it out
    std::vector<std::pair<QString, int>> faces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QGlyphRun& run : block.layout()->glyphRuns(0, block.length()))
            faces.emplace_back(run.rawFont().familyName(), int(run.glyphIndexes().size()));
    return faces;
}

// Each emoji is one picture of the colour emoji face in a label, a text view and a text field,
// in the faces that have black-and-white glyphs of their own for some of them; "© 1" stays
// black text in the text face.
TEST(EmojiRenderTest, TextViewsDrawEmojiInColourInEveryFace) {
    const ui::Font faces[] = {ui::Font::system(40), ui::Font::named(u"Georgia"_qs, 40),
                              ui::Font::system(40).condensed()};
    ASSERT_EQ(faces[1].family(), u"DejaVu Serif"_qs);
    ASSERT_EQ(faces[2].family(), u"DejaVu Sans Condensed"_qs);
    const struct {
        QString text;
        bool coloured; // the colour face draws the family's people in grey
    } emoji[] = {{u"☕"_qs, true},
                 {u"😀"_qs, true},
                 {u"🚢"_qs, true},
                 {u"👍🏽"_qs, true},
                 {u"👨‍👩‍👧"_qs, false},
                 {u"🧑‍🍳"_qs, true},
                 {u"🇳🇴"_qs, true}};
    const std::vector<std::pair<QString, int>> onePicture{{u"Noto Color Emoji"_qs, 1}};
    for (const ui::Font& font : faces) {
        for (const auto& [text, coloured] : emoji) {
            SCOPED_TRACE(text.toStdString() + " in " + font.family().toStdString());
            ui::Window window;
            auto* label = new ui::Label(QRectF(0, 0, 100, 60));
            auto* textView = new ui::TextView(QRectF(0, 60, 100, 60));
            auto* field = new ui::TextField(QRectF(0, 120, 100, 60));
            label->setFont(font);
            label->setTextColor(ui::Color::black());
            label->setText(text);
            textView->setFont(font);
            textView->setText(text);
            field->setFont(font);
            field->setText(text);
            for (ui::View* view : std::initializer_list<ui::View*>{label, textView, field})
                window.addSubview(view);
            window.makeKeyAndVisible();

            QTextDocument labelText;
            label->attributedText().fillDocument(labelText, font, ui::Color::black(),
                                                 ui::TextAlignment::Left);
            EXPECT_EQ(facesDrawing(labelText), onePicture) << "label";
            EXPECT_EQ(facesDrawing(*textView->textEdit()->document()), onePicture) << "text view";
            // The text view is measured as it is laid out to draw.
            EXPECT_EQ(textView->sizeThatFits(QSizeF(100, 0)).height(),
                      std::ceil(textView->textEdit()->document()->size().height()));
            if (!coloured)
                continue;
            const QImage image = window.snapshot(2);
            EXPECT_GT(colouredPixels(image.copy(0, 0, 200, 120)), 40) << "label";
            EXPECT_GT(colouredPixels(image.copy(0, 120, 200, 120)), 40) << "text view";
            EXPECT_GT(colouredPixels(image.copy(0, 240, 200, 120)), 40) << "text field";
        }
        ui::Window window;
        auto* label = new ui::Label(QRectF(0, 0, 200, 60));
        label->setFont(font);
        label->setText(u"© 1"_qs);
        window.addSubview(label);
        window.makeKeyAndVisible();
        EXPECT_EQ(colouredPixels(window.snapshot(2)), 0) << font.family().toStdString();
        QTextDocument text;
        label->attributedText().fillDocument(text, font, ui::Color::black(),
                                             ui::TextAlignment::Left);
        EXPECT_EQ(facesDrawing(text), (std::vector<std::pair<QString, int>>{{font.family(), 3}}));
    }
}

// Typing beside an emoji in a field moves the caret by whole characters and keeps the emoji in
// colour, at its new place.
TEST(EmojiRenderTest, EditingBesideEmojiKeepsTheCaretAndTheColour) {
    ui::Window window;
    auto* field = new ui::TextField(QRectF(0, 0, 200, 60));
    field->setFont(ui::Font::system(30).condensed()); // has its own ☕ and 😀
    field->setText(u"☕😀"_qs);
    window.addSubview(field);
    window.makeKeyAndVisible();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(field->becomeFirstResponder());
    QLineEdit* edit = field->lineEdit();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 1) << "before 😀, a pair of surrogates";
    QTest::keyClicks(edit, u"Tea "_qs);
    EXPECT_EQ(field->text(), u"☕Tea 😀"_qs);
    EXPECT_EQ(edit->cursorPosition(), 5);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(field->text(), u"Tea 😀"_qs);
    // Only 😀 is left to draw in colour, behind the text.
    const QImage image = window.snapshot(2);
    EXPECT_GT(colouredPixels(image.copy(0, 0, 400, 120)), 40);
    EXPECT_EQ(ui::emojiRanges(field->text()), (std::vector<ui::TextRange>{{4, 2}}));

    // Cut with "…" while it does not edit, the text keeps its emoji in colour.
    field->resignFirstResponder();
    field->setText(u"😀 "_qs + QString(60, u'a'));
    ASSERT_TRUE(qobject_cast<ui::ElidingLineEdit*>(edit)->isElided());
    EXPECT_GT(colouredPixels(window.snapshot(2).copy(0, 0, 400, 120)), 40);

    // A hidden text shows its dots alone; shown, its emoji are in colour.
    field->setSecureTextEntry(true);
    field->setText(u"😀"_qs);
    EXPECT_EQ(colouredPixels(window.snapshot(2).copy(0, 0, 400, 120)), 0);
    field->setSecureTextEntry(false);
    EXPECT_GT(colouredPixels(window.snapshot(2).copy(0, 0, 400, 120)), 40);
}

} // namespace
