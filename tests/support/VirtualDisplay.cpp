#include "tests/support/VirtualDisplay.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

namespace testsupport {

namespace {
constexpr int startTimeoutMs = 20000;
}

VirtualDisplay::VirtualDisplay() {
    if (!isAvailable())
        return;
    // The server picks a free display number and writes it to the given descriptor (here its
    // standard output) once it accepts clients. It must not reset when its last client leaves:
    // a reset drops every connection still in its handshake, so a window list read while the app
    // connects would cut the app off its display.
    server_.start(u"Xvfb"_qs, {u"-displayfd"_qs, u"1"_qs, u"-nolisten"_qs, u"tcp"_qs,
                               u"-noreset"_qs, u"-screen"_qs, u"0"_qs, u"1280x1024x24"_qs});
    if (!server_.waitForStarted(startTimeoutMs))
        return;
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(startTimeoutMs))
        number += server_.readAllStandardOutput();
    bool valid = false;
    const int display = number.trimmed().toInt(&valid);
    if (valid)
        name_ = u":"_qs + QString::number(display);
}

VirtualDisplay::~VirtualDisplay() {
    stop();
}

void VirtualDisplay::stop() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

bool VirtualDisplay::isAvailable() {
    return !QStandardPaths::findExecutable(u"Xvfb"_qs).isEmpty() &&
           !QStandardPaths::findExecutable(u"xdotool"_qs).isEmpty();
}

bool VirtualDisplay::xdotool(const QStringList& arguments, QByteArray* output) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_qs, name_);
    tool.setProcessEnvironment(environment);
    tool.start(u"xdotool"_qs, arguments);
    if (!tool.waitForFinished(startTimeoutMs) || tool.exitCode() != 0)
        return false;
    if (output)
        *output = tool.readAllStandardOutput();
    return true;
}

QStringList VirtualDisplay::shownWindowsOf(qint64 pid) const {
    QByteArray found;
    if (!xdotool({u"search"_qs, u"--onlyvisible"_qs, u"--pid"_qs, QString::number(pid)}, &found))
        return {};
    return QString::fromLatin1(found).split(u'\n', Qt::SkipEmptyParts);
}

bool VirtualDisplay::pressKeys(const QString& window, const QStringList& keys) const {
    return xdotool(
        QStringList{u"windowfocus"_qs, u"--sync"_qs, window, u"key"_qs, u"--delay"_qs, u"100"_qs} +
        keys);
}

bool VirtualDisplay::type(const QString& window, const QString& text) const {
    return xdotool(
        {u"windowfocus"_qs, u"--sync"_qs, window, u"type"_qs, u"--delay"_qs, u"50"_qs, text});
}

} // namespace testsupport
