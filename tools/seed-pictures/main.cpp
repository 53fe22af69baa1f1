// ferrolin-seed-pictures DATA_DIR OUTPUT_DIR: draws every picture that the test service's seeded
// data in DATA_DIR names on the service and its site does not hold, into OUTPUT_DIR under the
// same path, for the service to serve. The build runs it; the pictures it drew before go first,
// so that none stays behind that the data no longer names.
#include "tools/seed-pictures/BrandDrawing.h"
#include "tools/seed-pictures/PictureList.h"
#include "tools/seed-pictures/SceneDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// The picture that `path` names: /media/branding/ORG/KIND.ext, /media/avatars/NAME.ext, or
// any other name, a landscape.
QImage pictureFor(const QString& path) {
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    const QString name = QFileInfo(path).completeBaseName();
    if (parts.size() == 4 && parts[1] == u"branding") {
        if (std::optional<QImage> drawn = seedpictures::BrandDrawing::draw(parts[2], name))
            return *drawn;
    }
    if (parts.size() == 3 && parts[1] == u"avatars")
        return seedpictures::BrandDrawing::avatar(name);
    return seedpictures::SceneDrawing::draw(name, QSize(800, 600));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: ferrolin-seed-pictures DATA_DIR OUTPUT_DIR\n");
        return 2;
    }
    const QString dataDir = arguments[1];
    QDir output(arguments[2]);
    if (!QFileInfo(dataDir).isDir()) {
        std::fprintf(stderr, "ferrolin-seed-pictures: %s is not a folder\n", qPrintable(dataDir));
        return 2;
    }
    output.removeRecursively();
    const QStringList paths = seedpictures::PictureList::named(dataDir);
    for (const QString& path : paths) {
        const QString file = output.path() + path;
        if (!QDir().mkpath(QFileInfo(file).path()) ||
            !pictureFor(path).save(file, nullptr, file.endsWith(u".jpg") ? 82 : -1)) {
            std::fprintf(stderr, "ferrolin-seed-pictures: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("ferrolin-seed-pictures: %d pictures in %s\n", int(paths.size()),
                qPrintable(output.path()));
    return 0;
}
