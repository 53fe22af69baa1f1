// The terms under the sign-in form, from the HTML the service sends: its text and links are
// shown, its pictures dropped, and nothing it names is read from the disk or fetched.
#include "Modules/Login/Views/TermsTextView.h"
#include "Modules/Login/Views/TermsTextViewModel.h"
#include "platform/ui/Window.h"
#include "tests/support/ImageRoutes.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>

using namespace ferrolin;

namespace {

const QChar object(0xFFFC);

// Tells whether any of the files was opened or read since the watch began, by this process or
// another: the kernel reports each open and read as it happens.
class FileAccessWatch {
public:
    explicit FileAccessWatch(const QStringList& paths)
        : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const QString& path : paths)
            inotify_add_watch(descriptor_, QFile::encodeName(path).constData(),
                              IN_OPEN | IN_ACCESS);
    }
    ~FileAccessWatch() { close(descriptor_); }
    FileAccessWatch(const FileAccessWatch&) = delete;
    FileAccessWatch& operator=(const FileAccessWatch&) = delete;

    bool accessed() const {
        alignas(inotify_event) std::array<char, 4096> events;
        return ::read(descriptor_, events.data(), events.size()) > 0;
    }

private:
    int descriptor_;
};

// Runs the test in `folder` and goes back to where it was at the end.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString previous_;
};

// The view as the sign-in screen shows it: laid out at its height and drawn.
void showTerms(const TermsTextViewModel& model) {
    ui::Window window(QSizeF(375, 667));
    auto* view = new TermsTextView();
    window.addSubview(view);
    view->setModel(model);
    view->setFrame(QRectF(0, 0, 300, view->sizeThatFits(QSizeF(300, 0)).height()));
    ASSERT_GT(view->frame().height(), 0);
    ASSERT_FALSE(window.snapshot(1).isNull());
}

std::optional<TermsTextViewModel> termsFromHtml(const QString& html) {
    return TermsTextViewModel::make(QString::fromLatin1(QUrl::toPercentEncoding(html)),
                                    ui::Color::white(0.5));
}

TEST(TermsTextTest, PicturesAreDroppedAndAnObjectCharacterIsText) {
    const auto terms =
        termsFromHtml(u"Accept&#xFFFC; <img src=\"x.png\">the "
                      u"<a href=\"https://t.example/x\">terms<img src=\"y.png\"></a>."_qs);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->termsText.string(), u"Accept"_qs + object + u" the terms."_qs);
    EXPECT_EQ(terms->termsText.attributesAt(13).link, QUrl(u"https://t.example/x"_qs));
    showTerms(*terms);
}

TEST(TermsTextTest, TheHtmlReadsNoFileAndFetchesNothing) {
    testservice::TestService service;
    ASSERT_GT(service.start(0), 0);
    testsupport::serveImageFixtures(service);
    service.route("GET", "/terms.css", [](const testservice::RecordedRequest&) {
        return testservice::Response{200, "a { color: red; }", "text/css", {}};
    });
    const QString remote = QString::fromStdString(service.baseUrl());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(u"picture.png"_qs);
    const QString styleSheet = folder.filePath(u"terms.css"_qs);
    const QString imported = folder.filePath(u"imported.css"_qs);
    ASSERT_TRUE(
        QFile::copy(QString::fromUtf8(buildpaths::fixturesDir) + u"/images/red.png"_qs, picture));
    for (const QString& path : {styleSheet, imported}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a { color: red; font-size: 40px; }");
    }
    const QString pictureUrl = QUrl::fromLocalFile(picture).toString();
    const QString html =
        u"<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">"
        u"<link rel=\"stylesheet\" type=\"text/css\" href=\"%5/terms.css\">"
        u"<style>@import url(%2);</style></head>"
        u"<body background=\"%3\"><span style=\"background-image: url(%3)\">Accept </span>"
        u"<img src=\"%3\"><img src=\"%4\"><img src=\"picture.png\">"
        u"<img src=\"%5/images/red.png\">the <a href=\"https://t.example/x\">terms</a>."
        u"<table background=\"%3\"><tr><td>Thanks</td></tr></table></body></html>"_qs.arg(
            styleSheet, QUrl::fromLocalFile(imported).toString(), picture, pictureUrl, remote);

    // A relative source would be looked for in the working folder.
    const WorkingFolder workingFolder(folder.path());
    const FileAccessWatch watch({picture, styleSheet, imported});
    const auto terms = termsFromHtml(html);
    ASSERT_TRUE(terms);
    showTerms(*terms);

    EXPECT_EQ(terms->termsText.string(), u"Accept the terms.\nThanks\n"_qs);
    EXPECT_FALSE(watch.accessed()) << "a file named by the HTML was read";
    EXPECT_TRUE(service.requests().empty()) << "an address named by the HTML was fetched";

    QFile opened(picture);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_TRUE(watch.accessed()) << "the watch sees a file being opened";
}

} // namespace
