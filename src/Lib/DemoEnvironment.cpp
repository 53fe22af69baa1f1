/*
 * Reads a scripted run's wishes from environment variables and carries them out on the window.
 * read() validates each variable that is set and stops at the first bad one, so apply() works with
 * checked values. apply() starts the timer and the taps at once, but leaves the screenshot, the
 * start times and the quit at zero seconds to a watcher that reports when the window has settled.
 */
#include "Lib/DemoEnvironment.h"

#include "Lib/ScriptedTaps.h"
#include "platform/ui/WindowSettleWatcher.h"
#include "platform/webimage/ImageManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace ferrolin {

namespace {

// The save file writes to a temporary file and replaces the target only on commit, so a failed
// grab or save leaves an earlier screenshot intact.
bool writeScreenshot(QWidget* window, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && window->grab().save(&file, "PNG") && file.commit();
}

} // namespace

std::optional<DemoEnvironment> DemoEnvironment::read(QString* error) {
    // Lets each check report its reason and return the empty result in one statement; a null
    // `error` is allowed and drops the reason.
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    DemoEnvironment demo;
    if (qEnvironmentVariableIsSet(screenshotEnvironmentKey)) {
        const QString path = qEnvironmentVariable(screenshotEnvironmentKey);
        const QFileInfo file(path);
        // The suffix is compared without regard to case, so "shot.PNG" passes, while a bare ".png"
        // has no name before the suffix and is refused.
        if (!path.endsWith(u".png"_qs, Qt::CaseInsensitive) || file.fileName() == u".png"_qs)
            return fail(u"%1 must name a .png file, not \"%2\""_qs.arg(
                QLatin1String(screenshotEnvironmentKey), path));
        if (!file.absoluteDir().exists() || file.isDir())
            return fail(u"%1: the folder of \"%2\" does not exist"_qs.arg(
                QLatin1String(screenshotEnvironmentKey), path));
        // Stored as an absolute path, so a later change of the working directory does not move the
        // output.
        demo.screenshotPath = file.absoluteFilePath();
    }
    if (qEnvironmentVariableIsSet(secondsEnvironmentKey)) {
        const QString text = qEnvironmentVariable(secondsEnvironmentKey);
        static const QRegularExpression digits(u"^[0-9]{1,6}$"_qs);
        // At most six digits reach toInt(), so it cannot overflow. "-5" and "1.5" do not match and
        // become -1, and "999999" matches but exceeds the maximum of 86400; both end in the same
        // message.
        const int seconds = digits.match(text).hasMatch() ? text.toInt() : -1;
        if (seconds < 0 || seconds > maximumSeconds)
            return fail(u"%1 must be a whole number of seconds from 0 to %2, not \"%3\""_qs.arg(
                QLatin1String(secondsEnvironmentKey), QString::number(maximumSeconds), text));
        demo.seconds = seconds;
    }
    if (qEnvironmentVariableIsSet(startTimesEnvironmentKey)) {
        const QString path = qEnvironmentVariable(startTimesEnvironmentKey);
        const QFileInfo file(path);
        if (path.isEmpty() || !file.absoluteDir().exists() || file.isDir())
            return fail(u"%1 must name a file in a folder that exists, not \"%2\""_qs.arg(
                QLatin1String(startTimesEnvironmentKey), path));
        demo.startTimesPath = file.absoluteFilePath();
    }
    if (qEnvironmentVariableIsSet(tapsEnvironmentKey)) {
        const QString text = qEnvironmentVariable(tapsEnvironmentKey);
        // Empty pieces are kept by the split, so "A||B" yields an empty middle text and is
        // refused, as is a variable that is set but empty.
        demo.taps = text.split(u'|');
        for (const QString& tap : demo.taps)
            if (tap.trimmed().isEmpty())
                return fail(u"%1 must be texts to tap separated by \"|\", not \"%2\""_qs.arg(
                    QLatin1String(tapsEnvironmentKey), text));
    }
    return demo;
}

void DemoEnvironment::apply(QWidget* window) const {
    // The largest delay is 86400 * 1000 = 86,400,000 milliseconds, which fits an int. Zero is left
    // out here because it means quitting on settling, not at once.
    if (seconds && *seconds > 0)
        QTimer::singleShot(*seconds * 1000, qApp, &QCoreApplication::quit);
    if (!taps.isEmpty())
        new ScriptedTaps(window, taps);
    // An empty optional never equals 0, so this is true only when zero seconds were asked for
    // explicitly.
    const bool quitWhenSettled = seconds == 0;
    if (!screenshotPath && !quitWhenSettled && !startTimesPath)
        return;
    auto* watcher = new ui::WindowSettleWatcher(window);
    // The first screen is complete once no picture is still on its way.
    watcher->setPendingContent(
        [] { return webimage::ImageManager::shared()->runningOperations() > 0; });
    // The paths are copied into the handler because it runs after apply() has returned. With
    // `window` as the context object, the connection ends when the window is destroyed.
    QObject::connect(
        watcher, &ui::WindowSettleWatcher::settled, window,
        [window, watcher, path = screenshotPath, times = startTimesPath, quitWhenSettled] {
            const auto failWith = [](const char* what, const QString& file) {
                std::fprintf(stderr, "ferrolin: cannot write the %s %s\n", what, qPrintable(file));
                QCoreApplication::exit(1);
            };
            // Each failure returns at once, so the exit status 1 is not followed by the normal
            // quit below. The quit comes last so that both files are written first.
            if (path && !writeScreenshot(window, *path))
                return failWith("screenshot", *path);
            if (times && !watcher->writeTimes(*times))
                return failWith("start times", *times);
            if (quitWhenSettled)
                QCoreApplication::quit();
        });
}

} // namespace ferrolin
