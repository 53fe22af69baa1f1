// The warnings Qt logs while a recorder lives, from any thread; each still goes on to the
// handler that was installed before, and that handler is put back at the end.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

namespace testsupport {

class RecordedQtWarnings {
public:
    RecordedQtWarnings() {
        const std::lock_guard lock(mutex());
        current() = this;
        previous_ = qInstallMessageHandler(&record);
    }
    ~RecordedQtWarnings() {
        const std::lock_guard lock(mutex());
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    RecordedQtWarnings(const RecordedQtWarnings&) = delete;
    RecordedQtWarnings& operator=(const RecordedQtWarnings&) = delete;

    /// The warnings so far that contain `text`.
    QStringList containing(const QString& text) const {
        const std::lock_guard lock(mutex());
        return warnings_.filter(text);
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        QtMessageHandler previous = nullptr;
        {
            const std::lock_guard lock(mutex());
            if (current()) {
                if (type == QtWarningMsg || type == QtCriticalMsg)
                    current()->warnings_ << message;
                previous = current()->previous_;
            }
        }
        if (previous)
            previous(type, context, message);
    }
    static std::mutex& mutex() {
        static std::mutex shared;
        return shared;
    }
    static RecordedQtWarnings*& current() {
        static RecordedQtWarnings* recorder = nullptr;
        return recorder;
    }

    QtMessageHandler previous_ = nullptr;
    QStringList warnings_;
};

} // namespace testsupport
