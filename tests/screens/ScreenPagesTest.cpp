// Every page of the contact sheet, drawn and compared with its reference picture in
// references/. A page that draws differently beyond the tolerance fails, and leaves its new
// drawing and a picture of the difference in the build's screens-failures/ folder. After a
// change that is meant, `bash scripts/screens --renew` draws the references again.
#include "ScreenPages.h"
#include "PageRendering.h"
#include "ScreenComparison.h"

#include "tests/support/TemporaryContainer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

/// One pixel a point keeps the references small; a label or a control is still plain at it.
constexpr double referenceScale = 1;

const std::vector<screens::ScreenPage>& pages() {
    static const std::vector<screens::ScreenPage> all = screens::screenPages();
    return all;
}

QString referencePath(const QString& slug) {
    return QStringLiteral(FERROLIN_SCREENS_REFERENCES "/") + slug + u".png"_qs;
}

QString failurePath(const QString& name) {
    QDir().mkpath(QStringLiteral(FERROLIN_SCREENS_FAILURES));
    return QStringLiteral(FERROLIN_SCREENS_FAILURES "/") + name + u".png"_qs;
}

class ScreenPageTest : public ::testing::TestWithParam<size_t> {
protected:
    static void SetUpTestSuite() { screens::prepareToRenderPages(); }

    // What a page stores goes to a scratch container, never to the member's own.
    testsupport::TemporaryContainer container;
};

TEST_P(ScreenPageTest, DrawsAsItsReference) {
    const screens::ScreenPage& page = pages().at(GetParam());
    const QString slug = screens::pageSlug(page.name);
    const screens::RenderedPage drawn = screens::renderPage(page, referenceScale);
    EXPECT_TRUE(drawn.cameToRest) << "\"" << page.name.toStdString()
                                  << "\" still changed when the bound ran out";
    if (qEnvironmentVariable("FERROLIN_RENEW_SCREENS") == u"1"_qs) {
        ASSERT_TRUE(drawn.image.save(referencePath(slug), "PNG", 0))
            << referencePath(slug).toStdString();
        return;
    }
    const QImage reference(referencePath(slug));
    ASSERT_FALSE(reference.isNull()) << "no reference " << referencePath(slug).toStdString()
                                     << " (bash scripts/screens --renew draws it)";
    const screens::ScreenDifference difference = screens::compareScreens(reference, drawn.image);
    if (difference.withinTolerance())
        return;
    const QString drawnPath = failurePath(slug);
    const QString differencePath = failurePath(slug + u"-difference"_qs);
    drawn.image.save(drawnPath, "PNG");
    screens::differencePicture(reference, drawn.image).save(differencePath, "PNG");
    const QRect& at = difference.bounds;
    ADD_FAILURE() << "\"" << page.name.toStdString() << "\" draws differently from "
                  << referencePath(slug).toStdString() << ": "
                  << (difference.sizesDiffer
                          ? std::string("its size differs")
                          : std::to_string(difference.differingPixels) +
                                " pixels differ (tolerated: " +
                                std::to_string(screens::ScreenDifference::toleratedPixels) +
                                "), within x " + std::to_string(at.left()) + ".." +
                                std::to_string(at.right()) + ", y " + std::to_string(at.top()) +
                                ".." + std::to_string(at.bottom()))
                  << "\n  drawn now:  " << drawnPath.toStdString()
                  << "\n  difference: " << differencePath.toStdString();
}

std::vector<size_t> pageIndexes() {
    std::vector<size_t> indexes(pages().size());
    for (size_t index = 0; index < indexes.size(); ++index)
        indexes[index] = index;
    return indexes;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ScreenPageTest, ::testing::ValuesIn(pageIndexes()),
    [](const ::testing::TestParamInfo<size_t>& info) {
        return screens::pageSlug(pages().at(info.param).name).replace(u'-', u'_').toStdString();
    });

} // namespace
