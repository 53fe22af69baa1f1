/*
 * Finds the paths by searching the files as plain text, so they need not parse as JSON or HTML.
 * The set removes repeats, and the final sort gives a stable order, which a QSet does not have.
 */
#include "tools/seed-pictures/PictureList.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace seedpictures {

QStringList PictureList::named(const QString& dataDir) {
    // Only the path is captured, without the placeholder. Dots are allowed solely before the
    // extension, so ".." cannot occur in a path.
    static const QRegularExpression named(
        QStringLiteral(R"(\{\{service\}\}(/[A-Za-z0-9_/-]+\.(?:png|jpg)))"));
    QSet<QString> paths;
    QDirIterator files(dataDir, {QStringLiteral("*.json"), QStringLiteral("*.html")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : named.globalMatch(text))
            paths.insert(match.captured(1));
    }
    QStringList drawn;
    for (const QString& path : paths) {
        if (!QFileInfo::exists(dataDir + QStringLiteral("/site") + path))
            drawn.append(path);
    }
    drawn.sort();
    return drawn;
}

} // namespace seedpictures
