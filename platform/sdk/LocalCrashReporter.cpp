/*
 * Appends errors to a local file as JSON lines. One mutex guards the path and the started flag and
 * is held while a line is written, so callers on several threads take turns.
 */
#include "platform/sdk/LocalCrashReporter.h"

#include "platform/foundation/FileLocations.h"
#include "platform/sdk/SDKLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace sdk {

LocalCrashReporter& LocalCrashReporter::shared() {
    // The object is created on first use and never deleted, so it can still be called while other
    // statics are being destroyed at exit.
    static LocalCrashReporter& reporter = *new LocalCrashReporter();
    return reporter;
}

LocalCrashReporter::LocalCrashReporter(QString filePath) : filePath_(std::move(filePath)) {}

void LocalCrashReporter::start() {
    QMutexLocker lock(&mutex_);
    // The default path is filled in only here, so until then filePath() returns an empty string
    // for a reporter made without a path. A second start keeps the path already set.
    if (filePath_.isEmpty())
        filePath_ =
            foundation::FileLocations::caches() + QStringLiteral("/crash-reports/errors.jsonl");
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    started_ = true;
}

bool LocalCrashReporter::isStarted() const {
    QMutexLocker lock(&mutex_);
    return started_;
}

QString LocalCrashReporter::filePath() const {
    QMutexLocker lock(&mutex_);
    return filePath_;
}

void LocalCrashReporter::recordError(const QString& domain, int code, const QString& description) {
    QMutexLocker lock(&mutex_);
    if (!started_)
        return;
    const QJsonObject entry{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("domain"), domain},
        {QStringLiteral("code"), code},
        {QStringLiteral("description"), description}};
    // The file is opened for each error and closed on return, which writes out QFile's buffer.
    QFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(sdkLog, "The crash reporter cannot open its error file");
        return;
    }
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace sdk
