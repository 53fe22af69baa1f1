/*
 * Holds the waiting events twice, as a list in memory and as lines in a file. Loading fills the
 * list from the file, appending adds to both, and repairs and removals go through one rewrite of
 * the file from the list.
 */
#include "platform/sdk/AnalyticsEventQueue.h"

#include "platform/sdk/SDKLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <unistd.h>

namespace sdk {

AnalyticsEventQueue::AnalyticsEventQueue(QString filePath) : filePath_(std::move(filePath)) {
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    load();
}

void AnalyticsEventQueue::load() {
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray contents = file.readAll();
    // An intact file ends with a newline. Without it the next append would run on from the last
    // line, so even a last line that parses causes a rewrite.
    bool damaged = !contents.isEmpty() && !contents.endsWith('\n');
    for (const QByteArray& line : contents.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (document.isObject())
            events_.append(document.object());
        else
            damaged = true;
    }
    if (damaged) {
        qCWarning(sdkLog,
                  "The analytics queue dropped a damaged entry left by an interrupted write");
        rewrite();
    }
}

bool AnalyticsEventQueue::append(const QJsonObject& event) {
    // The list takes the event before the file is touched, so the rewrite after a partial write
    // includes it.
    events_.append(event);
    QFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(sdkLog, "The analytics queue cannot open its file; the event is kept in memory");
        return false;
    }
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';
    const bool written = file.write(line) == line.size() && file.flush();
    if (written) {
        ::fdatasync(file.handle());
        return true;
    }
    // A partial line would swallow the next append; put the file back in order.
    file.close();
    rewrite();
    return false;
}

void AnalyticsEventQueue::removeFront(int count) {
    events_.remove(0, std::min<qsizetype>(count, events_.size()));
    rewrite();
}

bool AnalyticsEventQueue::rewrite() {
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QJsonObject& event : events_)
        file.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
    // QSaveFile replaces the old file only here; after a failed write, commit returns false and
    // the old file stays.
    return file.commit();
}

} // namespace sdk
