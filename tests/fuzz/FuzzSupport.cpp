/*
 * Sets up the process a fuzz target runs in. The three prepare functions share one template that
 * makes the application on the first call and returns at once on later ones, so a target can call
 * them for every input; whichever runs first fixes the application's type. The canvas and the
 * scratch folder are likewise made on first use and then shared by the inputs that follow.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
}

template <typename Application> void prepareApplication() {
    if (QCoreApplication::instance())
        return;
    // Qt keeps a reference to argc and uses argv later, so both must live as long as the
    // application.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(quietMessages);
    new Application(argc, argv); // lives for the whole process
}

} // namespace

void prepare() {
    prepareApplication<QCoreApplication>();
}

void prepareGui() {
    prepareApplication<QGuiApplication>();
}

void prepareWidgets() {
    // This must come before the application is made, which picks its platform then; a platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareApplication<QApplication>();
}

QImage& canvas() {
    static QImage& image = *new QImage(320, 480, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void check(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void limitInputLength(int* argc, char*** argv, std::size_t length) {
    // libFuzzer reads its flags after this call, the last of a name counting.
    static std::vector<char*> arguments;
    // The caller goes on using the array and this text after the return, so neither may be a
    // local.
    static std::string flag;
    arguments.assign(*argv, *argv + *argc);
    flag = "-max_len=" + std::to_string(length);
    arguments.push_back(flag.data());
    // Ends the array as argv must end; the count below leaves it out.
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
}

QString scratchFolder() {
    static QTemporaryDir* folder = [] {
        const QString shared = QStringLiteral("/dev/shm");
        const QString base = QDir(shared).exists() ? shared : QDir::tempPath();
        return new QTemporaryDir(base + QStringLiteral("/ferrolin-fuzz-XXXXXX"));
    }();
    return folder->path();
}

} // namespace fuzz
