// A media library made by a test: Pictures and Videos folders in a temporary folder, named as
// the desktop's folders through a user-dirs file under a temporary XDG_CONFIG_HOME (restored
// when the library goes), with pictures and clips written at the change times the test gives,
// which order the library.
#pragma once

#include "tests/support/GeneratedClip.h"

#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "platform/storage/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace testsupport {

class TemporaryMediaLibrary {
public:
    TemporaryMediaLibrary() : previousConfig_(qgetenv("XDG_CONFIG_HOME")) {
        QDir root(folder_.path());
        root.mkpath(QStringLiteral("Pictures"));
        root.mkpath(QStringLiteral("Videos"));
        root.mkpath(QStringLiteral("config"));
        QFile dirs(root.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write(QStringLiteral("XDG_PICTURES_DIR=\"%1\"\nXDG_VIDEOS_DIR=\"%2\"\n")
                           .arg(pictures(), videos())
                           .toUtf8());
        dirs.close();
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    }
    ~TemporaryMediaLibrary() {
        if (previousConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
    TemporaryMediaLibrary(const TemporaryMediaLibrary&) = delete;
    TemporaryMediaLibrary& operator=(const TemporaryMediaLibrary&) = delete;

    QString pictures() const { return folder_.filePath(QStringLiteral("Pictures")); }
    QString videos() const { return folder_.filePath(QStringLiteral("Videos")); }

    /// A picture of `size` in `color` at `relativePath` under Pictures, changed at `when`.
    QString addPicture(const QString& relativePath, const QSize& size, const QColor& color,
                       const QDateTime& when) {
        const QString path = QDir(pictures()).filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        if (!picture.save(path))
            return {};
        stamp(path, when);
        return path;
    }

    /// A clip of `seconds` at `relativePath` under Videos, changed at `when`.
    QString addClip(const QString& relativePath, double seconds, const QDateTime& when,
                    int width = 320, int height = 240) {
        const QString path = QDir(videos()).filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!generateClip(path, seconds, width, height))
            return {};
        stamp(path, when);
        return path;
    }

    /// As if the member had allowed the library on the permission card.
    static void allowAccess() {
        storage::UserDefaults::standard().setBool(
            ferrolin::MediaAccessPermissionsController::consentKey(
                ferrolin::MediaSource::photoLibrary),
            true);
    }

private:
    static void stamp(const QString& path, const QDateTime& when) {
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(when, QFileDevice::FileModificationTime);
    }

    QTemporaryDir folder_;
    QByteArray previousConfig_;
};

} // namespace testsupport
