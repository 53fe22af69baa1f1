// Renders every screen of the contact sheet offscreen at device scale 2 and writes the sheet as
// one PNG file, each screen's name under it, so that the screens can be looked at together.
#include "ContactSheet.h"
#include "PageRendering.h"
#include "ScreenPages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
constexpr double deviceScale = 2;
constexpr int sheetColumns = 4;
} // namespace

int main(int argc, char** argv) {
    // The variable is read while QApplication is being built, so it has to be set before that. A
    // value already in the environment is kept, which lets a caller draw through another platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The in-app web views share the window's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ferrolin-screens"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders every screen offscreen at device scale 2 into one contact sheet PNG."));
    parser.addHelpOption();
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Renders only the pages whose name holds <text>."),
                                  QStringLiteral("text"));
    parser.addOption(only);
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("The PNG file to write (build/screens.png)."));
    // On --help or an unknown option this prints its text and ends the program itself, so the code
    // below runs only with options that parsed.
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1) {
        std::fprintf(stderr, "ferrolin-screens: one output file at most\n");
        return 2;
    }
    const QString output =
        arguments.isEmpty() ? QStringLiteral("build/screens.png") : arguments.first();

    screens::prepareToRenderPages();
    std::vector<screens::RenderedScreen> rendered;
    for (const screens::ScreenPage& page : screens::screenPages()) {
        // Without --only the value is empty, and every string contains the empty one, so each page
        // is drawn. The match respects case.
        if (!page.name.contains(parser.value(only)))
            continue;
        screens::RenderedPage drawn = screens::renderPage(page, deviceScale);
        // A page that is still changing is reported but stays in the sheet, and the exit code is
        // not affected.
        if (!drawn.cameToRest)
            std::fprintf(stderr, "ferrolin-screens: \"%s\" still changed when drawn\n",
                         qPrintable(page.name));
        rendered.push_back({page.name, std::move(drawn.image)});
    }
    const QImage sheet = screens::contactSheet(rendered, sheetColumns);
    // Saving an image does not create folders, so the folder has to exist first. One that cannot
    // be made shows up as a failed save just below.
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!sheet.save(output, "PNG")) {
        std::fprintf(stderr, "ferrolin-screens: could not write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("ferrolin-screens: %d screens in %s\n", int(rendered.size()), qPrintable(output));
    return 0;
}
