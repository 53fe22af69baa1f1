// The toolkit's image and text helpers that draw or measure: tints, colour images, aspect-fill
// crops, the channel picker's circle marks, truncation of labels and fixed line heights.
#include "Extensions/FontZR.h"
#include "Extensions/ImageZR.h"
#include "Extensions/LabelZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/ZRUtilities.h"

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

const ui::Color red = ui::Color(1, 0, 0);
const ui::Color blue = ui::Color(0, 0, 1);

/// A 20 x 20 image whose left half is opaque green and right half clear.
ui::Image halfShape() {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is wrapped and returned.
    QPainter(&image).fillRect(0, 0, 10, 20, Qt::green);
    return ui::Image(image);
}

/// A 200 x 100 image: red on its left half, blue on its right.
ui::Image redBlue() {
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(100, 0, 100, 100, Qt::blue);
    // The painter lives until the function returns, so it must be ended here; otherwise it would
    // still be active on the image when ui::Image takes it.
    painter.end();
    return ui::Image(image);
}

// Fixes the screen scale at 2 for each test, so that expected pixel sizes don't depend on the
// machine running them: 25 points are 50 pixels.
class ScreenScale : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the scale is changed; the other facts stay those of the real screen.
        ui::ScreenFacts facts = ui::Screen::system();
        facts.scale = 2;
        ui::Screen::setOverride(facts);
    }
    // The override is set through a static call and outlives the fixture object, so without this
    // reset later tests in the process would also see scale 2.
    void TearDown() override { ui::Screen::resetOverride(); }
};

} // namespace

TEST_F(ScreenScale, ImagesAreTintedFilledAndCropped) {
    const ui::Image tinted = *ImageZR::tinted(halfShape(), red);
    // One sample from each half: the opaque green pixel turns fully red, while the clear one stays
    // clear, so the tint follows the shape rather than filling the rectangle.
    EXPECT_EQ(tinted.toQImage().pixelColor(5, 10), QColor(Qt::red));
    EXPECT_EQ(tinted.toQImage().pixelColor(15, 10).alpha(), 0);
    // A null image gives no result at all, which is why the call above has to dereference an
    // optional.
    EXPECT_FALSE(ImageZR::tinted(ui::Image(), red).has_value());

    const ui::Image filled = ImageZR::image(blue, QSizeF(10, 10));
    EXPECT_EQ(filled.toQImage().size(), QSize(10, 10));
    // A plain colour image ignores the screen scale of 2: 10 points give 10 pixels.
    EXPECT_EQ(filled.scale(), 1.0);
    EXPECT_EQ(filled.toQImage().pixelColor(9, 9), QColor(Qt::blue));
    // One side of zero is enough to get a null image.
    EXPECT_TRUE(ImageZR::image(blue, QSizeF(0, 10)).isNull());

    // 200 x 100 into 100 x 100: the outer quarters are cut, the middle half fills the square.
    const ui::Image cropped = ImageZR::resized(redBlue(), QSizeF(100, 100));
    EXPECT_EQ(cropped.size(), QSizeF(100, 100));
    // 100 points at scale 2 need 200 pixels a side. Filling that square enlarges the 200 x 100
    // source twice, to 400 x 200, and cuts 100 pixels from the left and right. Result pixel 10
    // then comes from source column 55, which is red, and pixel 190 from column 145, which is
    // blue.
    EXPECT_EQ(cropped.toQImage().size(), QSize(200, 200));
    EXPECT_EQ(cropped.toQImage().pixelColor(10, 100), QColor(Qt::red));
    EXPECT_EQ(cropped.toQImage().pixelColor(190, 100), QColor(Qt::blue));
    // With no pixels there is no aspect ratio to work from; the image has to come back equal to
    // what was passed in.
    const ui::Image empty(QImage(0, 0, QImage::Format_RGB32));
    EXPECT_TRUE(ImageZR::resized(empty, QSizeF(100, 100)) == empty);
}

TEST_F(ScreenScale, CircleMarksAreDrawnAtTheScreenScale) {
    const ui::Image circle = ZRUtilities::circleImage(QSizeF(25, 25));
    const ui::Image checked = ZRUtilities::circleCheckImage(QSizeF(25, 25));
    // Stops the test on a wrong size, because the samples below use fixed pixel positions that fit
    // only a 50 x 50 image.
    ASSERT_EQ(circle.toQImage().size(), QSize(50, 50));
    EXPECT_EQ(circle.scale(), 2.0);
    const QImage& plain = circle.toQImage();
    const QImage& check = checked.toQImage();
    // Clear inside; the grey outline at the left middle; the blue check on its first stroke.
    EXPECT_EQ(plain.pixelColor(25, 25).alpha(), 0);
    EXPECT_GT(plain.pixelColor(1, 25).alpha(), 200);
    EXPECT_NEAR(plain.pixelColor(1, 25).red(), 151, 2);
    // The same pixel is clear in the plain circle, so the blue found there in the checked one can
    // come only from the check mark.
    EXPECT_EQ(plain.pixelColor(16, 29).alpha(), 0);
    EXPECT_EQ(check.pixelColor(16, 29), QColor(3, 122, 255));
    EXPECT_NEAR(check.pixelColor(1, 25).red(), 151, 2);
    EXPECT_TRUE(ZRUtilities::circleImage(QSizeF(0, 25)).isNull());
}

TEST(LabelZRTest, TruncationMeasuresTheTextInTheLabelsFont) {
    ui::Label twoLines;
    twoLines.setNumberOfLines(0);
    twoLines.setText("a\nb");
    // This height is the room given to the labels below. It is measured in a fresh label's font,
    // so the table holds only while it fits two lines of the 17 point font but not three.
    const double height = twoLines.textHeightForWidth(200);
    struct Case {
        const char* name;
        ui::AttributedString text;
        bool truncated;
    };
    ui::TextAttributes small;
    // Three lines at 6 points would fit the height of two at 17. Expecting truncation for them
    // shows that the label's font is used for measuring, not the font of the run.
    small.font = ui::Font::system(6);
    const std::vector<Case> cases = {
        {"no text", ui::AttributedString(), false},
        {"two lines in two", ui::AttributedString("a\nb"), false},
        {"three lines in two", ui::AttributedString("a\nb\nc"), true},
        {"small runs measured in the label's font", ui::AttributedString("a\nb\nc", small), true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui::Label label(QRectF(0, 0, 200, height));
        label.setFont(ui::Font::system(17));
        label.setNumberOfLines(0);
        label.setAttributedText(test.text);
        EXPECT_EQ(LabelZR::isTruncated(label), test.truncated);
    }
}

TEST(TextStylesTest, FontsAndFixedLineHeights) {
    // Called without a size, the regular and bold fonts are 14 points and the medium one 19.
    EXPECT_EQ(FontZR::zrFont(), ui::Font::system(14));
    EXPECT_EQ(FontZR::mediumZrFont(), ui::Font::system(19, ui::Font::Weight::Medium));
    EXPECT_EQ(FontZR::lightZrFont(12).weight(), ui::Font::Weight::Light);
    EXPECT_EQ(FontZR::semiBoldZrFont(12).weight(), ui::Font::Weight::Semibold);
    EXPECT_EQ(FontZR::boldZrFont(), ui::Font::boldSystem(14));

    const ui::AttributedString text = StringZR::lineHeightAttributedString("title", 20);
    // The line after this reads the first run, which would be undefined on an empty list, so the
    // count is asserted and not just expected.
    ASSERT_EQ(text.runs().size(), 1u);
    const ui::TextAttributes& attributes = text.runs().front().attributes;
    ASSERT_TRUE(attributes.paragraphStyle.has_value());
    // Equal minimum and maximum pin the line height to 20 whatever the font would ask for.
    EXPECT_EQ(attributes.paragraphStyle->minimumLineHeight, 20);
    EXPECT_EQ(attributes.paragraphStyle->maximumLineHeight, 20);
    EXPECT_EQ(attributes.paragraphStyle->lineBreakMode, ui::LineBreakMode::TruncatingTail);
    EXPECT_FALSE(attributes.font.has_value());
}
