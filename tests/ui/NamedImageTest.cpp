// The bundle's images by name: an icon asked for again is the same picture, and a file that
// changes on disk is read again rather than served from what was decoded before.
#include "platform/ui/Image.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class NamedImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(resources_.path()).mkpath(u"images"_qs));
        ui::Image::setResourceDirectory(resources_.path());
    }
    void TearDown() override { ui::Image::setResourceDirectory(QString()); }

    void writeIcon(const QSize& size, Qt::GlobalColor color) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(resources_.filePath(u"images/icon@2x.png"_qs)));
    }

    QTemporaryDir resources_;
};

TEST_F(NamedImageTest, AnIconIsReadAgainWhenItsFileChanges) {
    writeIcon(QSize(20, 20), Qt::red);
    const ui::Image first = ui::Image::named(u"icon"_qs);
    EXPECT_EQ(first.size(), QSizeF(10, 10));
    EXPECT_EQ(ui::Image::named(u"icon"_qs).toQImage(), first.toQImage());

    writeIcon(QSize(40, 40), Qt::blue);
    const ui::Image changed = ui::Image::named(u"icon"_qs);
    EXPECT_EQ(changed.size(), QSizeF(20, 20));
    EXPECT_EQ(changed.toQImage().pixelColor(0, 0), QColor(Qt::blue));

    QFile::remove(resources_.filePath(u"images/icon@2x.png"_qs));
    EXPECT_TRUE(ui::Image::named(u"icon"_qs).isNull());
}

} // namespace
