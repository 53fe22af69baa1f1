// Short video clips written by the ffmpeg command-line tool from its test sources (a test
// pattern and a tone), for tests and benchmarks of video export.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

/// How a clip is stored beyond its size and length.
struct ClipForm {
    /// The turn, in degrees clockwise, with which the pictures are to be shown, as a phone
    /// stores a portrait recording: the pictures on their side, the turn beside them.
    int rotation = 0;
    /// Uncompressed 16-bit sound in place of AAC, as some cameras record.
    bool pcmSound = false;
    /// The index before the pictures and sound, as a file made to play as it downloads has it.
    bool indexFirst = false;
};

/// Runs ffmpeg quietly with `arguments`; false when it is missing or fails.
inline bool runFfmpeg(QStringList arguments) {
    QProcess ffmpeg;
    arguments.prepend(QStringLiteral("-y"));
    arguments.prepend(QStringLiteral("error"));
    arguments.prepend(QStringLiteral("-v"));
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

/// Writes an H.264 clip with AAC sound of `seconds` (fractions too) at `width` x `height` to
/// `path` in a QuickTime file; false when ffmpeg is missing or fails.
inline bool generateClip(const QString& path, double seconds, int width, int height,
                         const ClipForm& form = {}) {
    const QString duration = QString::number(seconds);
    // The turn is only written on a copy of the encoded streams.
    const QString encoded = form.rotation ? path + QStringLiteral(".unturned.mov") : path;
    const QStringList index =
        form.indexFirst ? QStringList{QStringLiteral("-movflags"), QStringLiteral("+faststart")}
                        : QStringList();
    const bool written = runFfmpeg(
        QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("testsrc=duration=%1:size=%2x%3:rate=30")
                        .arg(duration)
                        .arg(width)
                        .arg(height),
                    QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=440:duration=%1").arg(duration),
                    QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                    QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                    QStringLiteral("yuv420p"), QStringLiteral("-c:a"),
                    form.pcmSound ? QStringLiteral("pcm_s16le") : QStringLiteral("aac")} +
        index + QStringList{QStringLiteral("-f"), QStringLiteral("mov"), encoded});
    if (!written || !form.rotation)
        return written;
    const bool turned = runFfmpeg({QStringLiteral("-i"), encoded, QStringLiteral("-c"),
                                   QStringLiteral("copy"), QStringLiteral("-metadata:s:v:0"),
                                   QStringLiteral("rotate=%1").arg(form.rotation),
                                   QStringLiteral("-f"), QStringLiteral("mov"), path});
    QFile::remove(encoded);
    return turned;
}

} // namespace testsupport
