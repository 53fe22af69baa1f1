#include "tests/fuzz/FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
}

template <typename Application> void prepareApplication() {
    if (QCoreApplication::instance())
        return;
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

QString scratchFolder() {
    static QTemporaryDir* folder = [] {
        const QString shared = QStringLiteral("/dev/shm");
        const QString base = QDir(shared).exists() ? shared : QDir::tempPath();
        return new QTemporaryDir(base + QStringLiteral("/ferrolin-fuzz-XXXXXX"));
    }();
    return folder->path();
}

} // namespace fuzz
