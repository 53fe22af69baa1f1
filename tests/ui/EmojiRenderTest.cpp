// Emoji are drawn in colour, also those that a text face on the desktop has black-and-white
// glyphs for (DejaVu Sans, the system's fallback, has ☕ and 😀).
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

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

} // namespace
