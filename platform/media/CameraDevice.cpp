/*
 * Lists the /dev/video* nodes and looks at their permissions; readable is false with no node, or
 * when one of them denies reading or writing.
 */
#include "platform/media/CameraDevice.h"

#include <QDir>
#include <QFileInfo>

namespace media {

CameraFacts CameraDevice::system() {
    CameraFacts facts;
    const QDir devices(QStringLiteral("/dev"));
    // QDir::System is needed because device nodes are not regular files.
    const QStringList nodes =
        devices.entryList({QStringLiteral("video*")}, QDir::System | QDir::NoDotAndDotDot);
    facts.readable = !nodes.isEmpty();
    for (const QString& node : nodes) {
        const QFileInfo info(devices.filePath(node));
        facts.devices << info.absoluteFilePath();
        facts.readable = facts.readable && info.isReadable() && info.isWritable();
    }
    return facts;
}

} // namespace media
