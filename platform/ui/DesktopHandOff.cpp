#include "platform/ui/DesktopHandOff.h"

#include "platform/ui/UILog.h"

#include <QDesktopServices>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace ui {

namespace {

// The thread handing a link over now, and where every other message goes meanwhile.
std::atomic<QThread*> handingOver = nullptr;
std::atomic<QtMessageHandler> passOn = nullptr;

void holdBackHandOffLines(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (type != QtFatalMsg && QThread::currentThread() == handingOver.load())
        return;
    // Another thread's message may come before the handler it had is known.
    if (const QtMessageHandler next = passOn.load())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool DesktopHandOff::open(const QUrl& url) {
    if (!url.isValid())
        return false;
    handingOver = QThread::currentThread();
    passOn = qInstallMessageHandler(holdBackHandOffLines);
    const bool opened = QDesktopServices::openUrl(url);
    qInstallMessageHandler(passOn.load());
    handingOver = nullptr;
    if (!opened) {
        if (url.scheme() == QLatin1String("mailto"))
            qCWarning(uiLog, "No mail program took the mail: it was not handed over");
        else
            qCWarning(uiLog, "No program of the desktop took the %s link: it was not handed over",
                      qPrintable(url.scheme()));
    }
    return opened;
}

} // namespace ui
