/*
 * Launches the child in the constructor, then lets a test follow it through blocking waits that
 * gather everything it prints in one buffer. Each wait drains the pipe through readOutput() before
 * it looks at the text, so a check also sees what earlier calls had read. Standard error is merged
 * in, so one search covers both streams.
 */
#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace testsupport {

ChildProcess::ChildProcess(const QString& testName, const QString& role,
                           const QProcessEnvironment& settings)
    : process_(std::make_unique<QProcess>()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(settings);
    // Goes in last, so that neither the inherited environment nor `settings` can replace the role.
    environment.insert(QString::fromLatin1(roleEnvironmentKey), role);
    process_->setProcessEnvironment(environment);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + testName});
}

ChildProcess::~ChildProcess() {
    if (process_->state() != QProcess::NotRunning)
        kill();
}

bool ChildProcess::finishedWell(int timeoutMs) {
    if (!process_->waitForFinished(timeoutMs))
        process_->kill();
    process_->waitForFinished();
    readOutput();
    // A skipped child test also exits 0; the "[  PASSED  ] 1 test" line proves it ran.
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0 &&
           output_.contains("[  PASSED  ] 1 test") && !output_.contains("[  SKIPPED ]");
}

std::optional<int> ChildProcess::exitCode(int timeoutMs) {
    const bool ended = process_->waitForFinished(timeoutMs);
    if (!ended)
        kill();
    readOutput();
    if (!ended || process_->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_->exitCode();
}

bool ChildProcess::printed(const QByteArray& line, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readOutput();
        // The closing newline is required, so a half-written line does not count yet, nor does a
        // longer one: `ready` is found in "ready\n" but not in "already\n".
        if (output_.startsWith(line + '\n') || output_.contains('\n' + line + '\n'))
            return true;
        if (process_->state() == QProcess::NotRunning || deadline.hasExpired() ||
            !process_->waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
}

bool ChildProcess::kill() {
    const bool running = process_->state() == QProcess::Running;
    process_->kill();
    process_->waitForFinished();
    readOutput();
    // A child that ended by itself just before the kill reports NormalExit, even if it still
    // looked running above.
    return running && process_->exitStatus() == QProcess::CrashExit;
}

QString ChildProcess::currentRole() {
    return qEnvironmentVariable(roleEnvironmentKey);
}

void ChildProcess::readOutput() {
    output_ += process_->readAll();
}

} // namespace testsupport
