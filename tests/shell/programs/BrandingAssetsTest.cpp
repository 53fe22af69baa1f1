// A program's branding images against the test service: downloaded one after the other into
// the branding folder, stored only when they are images, and gone after a reset.
#include "tests/shell/ShellEnvironment.h"

#include "Models/BrandingAssetsManager.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/TestServiceValues.h"

#include <QDir>
#include <QFile>

using namespace ferrolin;
using namespace shelltest;

namespace {

class BrandingAssetsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        testsupport::serveImageFixtures(service());
        QDir(manager().assetsDirectoryPath().toLocalFile()).removeRecursively();
    }
    static BrandingAssetsManager& manager() { return BrandingAssetsManager::defaultManager(); }
    static QUrl image(const QString& name) {
        return QUrl(QString::fromStdString(service().baseUrl()) + u"/images/"_qs + name);
    }
    static Program brandedProgram(std::optional<QUrl> splash, std::optional<QUrl> blurred,
                                  std::optional<QUrl> icon, std::optional<QUrl> menu) {
        Program program = seededProgram(101);
        program.wallpaperImageUrl = splash;
        program.blurredWallpaperImageUrl = blurred;
        program.iconImageUrl = icon;
        program.sideMenuHeaderImageUrl = menu;
        return program;
    }
    /// Applies `program`'s branding and returns the failure's title ("" for none).
    static QString apply(const Program& program) {
        std::optional<QString> outcome;
        manager().applyAssets(program, [&](std::exception_ptr error) {
            outcome = QString();
            try {
                if (error)
                    std::rethrow_exception(error);
            } catch (const ZRAPIError& failed) {
                outcome = failed.title();
            }
        });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(u"<none>"_qs);
    }
    static bool stored(BrandedImage image) {
        return QFile::exists(brandedFilePath(image).toLocalFile());
    }
    /// Waits until every change of the folder asked for so far has run.
    static void drain() {
        bool done = false;
        manager().storeImages({}, [&](std::exception_ptr) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
    }
    static QImage picture(const QByteArray& bytes) {
        return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(BrandingAssetsTest, FourImagesInOrderIntoTheBrandingFolder) {
    EXPECT_EQ(apply(brandedProgram(image(u"red.png"_qs), image(u"blue.png"_qs),
                                   image(u"red.png"_qs), image(u"blue.png"_qs))),
              QString());
    std::vector<std::string> fetched;
    for (const auto& request : service().requests())
        fetched.push_back(request.path);
    EXPECT_EQ(fetched, (std::vector<std::string>{"/images/red.png", "/images/blue.png",
                                                 "/images/red.png", "/images/blue.png"}));
    for (BrandedImage kind : {BrandedImage::splash, BrandedImage::splashBlurred, BrandedImage::icon,
                              BrandedImage::sideMenuHeader})
        EXPECT_TRUE(stored(kind)) << rawValue(kind).toStdString();
    // The bytes are kept as they came.
    QFile icon(brandedFilePath(BrandedImage::icon).toLocalFile());
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    EXPECT_EQ(icon.readAll(), testsupport::imageFixture(u"red.png"_qs));

    // The next program's branding replaces all four, also those it has no image for.
    EXPECT_EQ(apply(brandedProgram(std::nullopt, std::nullopt, image(u"blue.png"_qs),
                                   QUrl(u"file:///etc/hostname"_qs))),
              QString());
    EXPECT_FALSE(stored(BrandedImage::splash));
    EXPECT_FALSE(stored(BrandedImage::splashBlurred));
    EXPECT_TRUE(stored(BrandedImage::icon));
    // An address that is not a web address fetches nothing.
    EXPECT_FALSE(stored(BrandedImage::sideMenuHeader));
}

// A 404 page or a body that is no image stores nothing and ends the chain with an error; what
// was stored before it stays.
TEST_F(BrandingAssetsTest, OnlyImagesAreStored) {
    service().route("GET", "/images/page.png", [](const auto&) {
        return testsupport::answer(200, "<html><body>Sign in</body></html>", "text/html");
    });
    for (const QString& bad : {u"missing.png"_qs, u"page.png"_qs}) {
        SCOPED_TRACE(bad.toStdString());
        QDir(manager().assetsDirectoryPath().toLocalFile()).removeRecursively();
        EXPECT_FALSE(apply(brandedProgram(image(u"red.png"_qs), image(u"red.png"_qs), image(bad),
                                          image(u"blue.png"_qs)))
                         .isEmpty());
        EXPECT_TRUE(stored(BrandedImage::splash));
        EXPECT_TRUE(stored(BrandedImage::splashBlurred));
        EXPECT_FALSE(stored(BrandedImage::icon));
        EXPECT_FALSE(stored(BrandedImage::sideMenuHeader));
    }
}

TEST_F(BrandingAssetsTest, ResetDuringADownloadLeavesNoFile) {
    service().fail("GET", "/images/blue.png",
                   testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 400));
    std::optional<QString> outcome;
    manager().applyAssets(
        brandedProgram(image(u"red.png"_qs), image(u"blue.png"_qs), image(u"red.png"_qs),
                       image(u"red.png"_qs)),
        [&](std::exception_ptr error) { outcome = error ? u"failed"_qs : QString(); });
    // Once the first image is stored the second is under way: a sign-out resets now.
    ASSERT_TRUE(waitFor([&] { return stored(BrandedImage::splash); }));
    manager().resetAssets();
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, u"failed"_qs);
    // The held image has gone out by now, and whatever it would have started has run.
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_FALSE(QDir(manager().assetsDirectoryPath().toLocalFile()).exists());
    // A reset with no folder changes nothing, and the manager still works afterwards.
    manager().resetAssets();
    EXPECT_EQ(apply(brandedProgram(image(u"red.png"_qs), std::nullopt, std::nullopt, std::nullopt)),
              QString());
    EXPECT_TRUE(stored(BrandedImage::splash));
}

// The sign-in keeps its splash images through the same queue as every other change of the
// folder: they land after a download that started before them, and a sign-out right after the
// sign-in removes them again.
TEST_F(BrandingAssetsTest, LoginSplashWritesKeepTheirTurn) {
    service().fail("GET", "/images/blue.png",
                   testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
    manager().applyAssets(
        brandedProgram(image(u"blue.png"_qs), std::nullopt, std::nullopt, std::nullopt), nullptr);
    const QByteArray red = testsupport::imageFixture(u"red.png"_qs);
    ZRLoginModuleController login(nullptr, seededProgram(101), QString());
    login.programSplashImage = ui::Image::fromData(red);
    login.programSplashBlurredImage = ui::Image::fromData(red);
    login.storeProgramLoginAssets();
    drain();
    QFile splash(brandedFilePath(BrandedImage::splash).toLocalFile());
    ASSERT_TRUE(splash.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture(splash.readAll()), picture(red));

    login.storeProgramLoginAssets();
    manager().resetAssets();
    drain();
    EXPECT_FALSE(stored(BrandedImage::splash));
    EXPECT_FALSE(stored(BrandedImage::splashBlurred));
}

} // namespace
