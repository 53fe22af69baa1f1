// Renders every screen of the contact sheet offscreen at device scale 2 and writes the sheet as
// one PNG file, each screen's name under it, so that the screens can be looked at together.
#include "ContactSheet.h"
#include "ScreenPages.h"
#include "SeededOrganisation.h"

#include "Views/BackChevronBarButtonItem.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

constexpr double deviceScale = 2;
constexpr int sheetColumns = 4;

/// Lets queued layout passes, animation completions and deferred deletions run.
void settle() {
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QImage render(const screens::ScreenPage& page) {
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    page.build(*window);
    settle();
    QImage image = window->snapshot(deviceScale);
    window.reset();
    settle();
    return image;
}

} // namespace

int main(int argc, char** argv) {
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
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1) {
        std::fprintf(stderr, "ferrolin-screens: one output file at most\n");
        return 2;
    }
    const QString output =
        arguments.isEmpty() ? QStringLiteral("build/screens.png") : arguments.first();

    // Whatever a page asks of the service reaches the seeded organisation's test service, the
    // one the pages' data comes from, never a service outside the sheet.
    qputenv("FERROLIN_SERVICE_URL", screens::SeededOrganisation::baseUrl().toUtf8());
    // Screens are shown as they end up, not halfway through their animations.
    ui::setAnimationsCompleteImmediately(true);
    // The bars' back buttons as the app shows them.
    ferrolin::BackChevronBarButtonItem::installOnEveryBar();
    std::vector<screens::RenderedScreen> rendered;
    for (const screens::ScreenPage& page : screens::screenPages()) {
        if (!page.name.contains(parser.value(only)))
            continue;
        rendered.push_back({page.name, render(page)});
    }
    const QImage sheet = screens::contactSheet(rendered, sheetColumns);
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!sheet.save(output, "PNG")) {
        std::fprintf(stderr, "ferrolin-screens: could not write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("ferrolin-screens: %d screens in %s\n", int(rendered.size()), qPrintable(output));
    return 0;
}
