// The program's branding images: where their files are, and which image a screen gets when a
// file is stored, damaged or missing.
#include "Models/BrandedImage.h"
#include "Models/BrandingAssetsManager.h"

#include "tests/support/TemporaryContainer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Same order as the names in CasesAreNamedExactly, which pairs the two lists by index.
const std::vector<BrandedImage> allCases = {BrandedImage::splash, BrandedImage::splashBlurred,
                                            BrandedImage::icon, BrandedImage::sideMenuHeader};

/// A 4 x 3 image of one colour, encoded in `format`.
QByteArray encodedImage(Qt::GlobalColor color, const char* format) {
    // The format has no alpha channel, so the same picture can be written as PNG and as JPEG. The
    // 4 x 3 size later shows that a loaded image came from the stored file.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image writer needs a device that is already open; the buffer then appends straight into
    // `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class BrandedImageTest : public testsupport::ContainerTest {
protected:
    // Spelled out here instead of asked of the assets manager, so that the path checks compare two
    // independent answers.
    QString brandingFolder() const { return container.homePath() + "/Documents/branding-assets"; }

    // A failed ASSERT leaves only this helper, not the test that called it, so the caller still
    // runs on to its own checks.
    void store(BrandedImage image, const QByteArray& bytes) const {
        QDir().mkpath(brandingFolder());
        QFile file(brandingFolder() + '/' + rawValue(image) + ".png");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes reach the disk at the latest when `file` is destroyed on return, before the
        // caller loads the image.
        file.write(bytes);
    }
};

} // namespace

TEST_F(BrandedImageTest, CasesAreNamedExactly) {
    const QStringList names = {"splash", "splashBlurred", "icon", "sideMenuHeader"};
    for (size_t index = 0; index < allCases.size(); ++index) {
        EXPECT_EQ(rawValue(allCases[index]), names[int(index)]);
        EXPECT_EQ(brandedImageFromRawValue(names[int(index)]), allCases[index]);
    }
    // Near misses in case, a trailing space and the empty name must find no image, so the lookup
    // neither folds case nor trims.
    for (const char* other : {"SideMenuHeader", "sidemenuheader", "splash ", "", "logo"})
        EXPECT_FALSE(brandedImageFromRawValue(QString::fromLatin1(other)).has_value()) << other;
}

TEST_F(BrandedImageTest, FilePathsLieInTheDocumentsBrandingFolderAndCreateNothing) {
    for (const BrandedImage image : allCases) {
        const QUrl path = brandedFilePath(image);
        ASSERT_TRUE(path.isLocalFile());
        EXPECT_EQ(path.toLocalFile(), brandingFolder() + '/' + rawValue(image) + ".png");
    }
    EXPECT_EQ(BrandingAssetsManager::defaultManager().assetsDirectoryPath().toLocalFile(),
              brandingFolder() + '/');
    // Has to come after the path queries above, since it shows that asking for a path leaves the
    // folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(brandingFolder()));
}

TEST_F(BrandedImageTest, AStoredFileWinsAndTheAppsOwnImageStandsInForAMissingOne) {
    // The app ships an image for every case.
    for (const BrandedImage image : allCases) {
        // Nothing has been stored yet, so what comes back is the app's own image. This loop must
        // stay ahead of the store() calls below.
        const std::optional<ui::Image> shown = loadBrandedImage(image);
        ASSERT_TRUE(shown.has_value()) << rawValue(image).toStdString();
        EXPECT_EQ(shown->toQImage(), ui::Image::named(rawValue(image)).toQImage());
    }
    EXPECT_EQ(loadBrandedImage(BrandedImage::sideMenuHeader)->size(), QSizeF(280, 120));

    struct Case {
        const char* name;
        BrandedImage image;
        QByteArray stored;
        // A file that exists but cannot be decoded gives nothing, not the app's image: the
        // fallback is for a missing file only.
        std::optional<QColor> shown; // nothing: no image at all
    };
    const std::vector<Case> cases = {
        {"PNG", BrandedImage::splash, encodedImage(Qt::red, "PNG"), QColor(Qt::red)},
        // The file keeps the name ".png" whatever format the service delivered.
        {"JPEG under .png", BrandedImage::icon, encodedImage(Qt::blue, "JPEG"), QColor(Qt::blue)},
        {"not an image", BrandedImage::splashBlurred, "<html>gone</html>", std::nullopt},
        {"empty file", BrandedImage::sideMenuHeader, QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        store(c.image, c.stored);
        const std::optional<ui::Image> shown = loadBrandedImage(c.image);
        // Stops the test on a mismatch, because `shown` is dereferenced below whenever the case
        // expects a colour.
        ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.name;
        if (c.shown) {
            // JPEG is lossy, so red and blue may differ from the wanted colour by 8 in total. A
            // blue pixel read back as red 1, blue 253 differs by 1 + 2 = 3 and passes.
            const QColor pixel = shown->toQImage().pixelColor(1, 1);
            EXPECT_EQ(shown->toQImage().size(), QSize(4, 3)) << c.name;
            EXPECT_LE(std::abs(pixel.red() - c.shown->red()) +
                          std::abs(pixel.blue() - c.shown->blue()),
                      8)
                << c.name;
        }
    }
}

TEST_F(BrandedImageTest, NothingWhenNeitherTheProgramNorTheAppHasTheImage) {
    const QTemporaryDir emptyResources;
    // The directory is a static setting that outlives this test, so it must be reset before the
    // end. The check in between is an EXPECT, which does not return early and skip the reset.
    ui::Image::setResourceDirectory(emptyResources.path());
    EXPECT_FALSE(loadBrandedImage(BrandedImage::icon).has_value());
    ui::Image::setResourceDirectory(QString()); // back to the usual lookup
}
