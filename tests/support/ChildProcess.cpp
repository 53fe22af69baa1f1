#include "tests/storage/ChildProcess.h"

#include <QCoreApplication>

namespace storagetest {

ChildProcess::ChildProcess(const QString& testName, const QString& role,
                           const QProcessEnvironment& settings)
    : process_(std::make_unique<QProcess>()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(settings);
    environment.insert(QString::fromLatin1(roleEnvironmentKey), role);
    process_->setProcessEnvironment(environment);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + testName});
}

bool ChildProcess::finishedWell(int timeoutMs) {
    if (!process_->waitForFinished(timeoutMs))
        process_->kill();
    process_->waitForFinished();
    output_ = QString::fromLocal8Bit(process_->readAll());
    // A skipped child test also exits 0; the "[  PASSED  ] 1 test" line proves it ran.
    return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0 &&
           output_.contains(QLatin1String("[  PASSED  ] 1 test")) &&
           !output_.contains(QLatin1String("[  SKIPPED ]"));
}

QString ChildProcess::currentRole() {
    return qEnvironmentVariable(roleEnvironmentKey);
}

} // namespace storagetest
