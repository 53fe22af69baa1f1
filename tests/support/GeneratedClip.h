// Short video clips written by the ffmpeg command-line tool from its test sources (a test
// pattern and a tone), for tests and benchmarks of video export.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

/// Writes an H.264 clip with AAC sound of `seconds` (fractions too) at `width` x `height` to
/// `path`; false when ffmpeg is missing or fails.
inline bool generateClip(const QString& path, double seconds, int width, int height) {
    QProcess ffmpeg;
    const QString duration = QString::number(seconds);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"),
                  QStringLiteral("error"),
                  QStringLiteral("-y"),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("testsrc=duration=%1:size=%2x%3:rate=30")
                      .arg(duration)
                      .arg(width)
                      .arg(height),
                  QStringLiteral("-f"),
                  QStringLiteral("lavfi"),
                  QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:duration=%1").arg(duration),
                  QStringLiteral("-c:v"),
                  QStringLiteral("libx264"),
                  QStringLiteral("-preset"),
                  QStringLiteral("ultrafast"),
                  QStringLiteral("-pix_fmt"),
                  QStringLiteral("yuv420p"),
                  QStringLiteral("-c:a"),
                  QStringLiteral("aac"),
                  QStringLiteral("-f"),
                  QStringLiteral("mov"),
                  path});
    return ffmpeg.waitForFinished(120000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
           ffmpeg.exitCode() == 0;
}

} // namespace testsupport
