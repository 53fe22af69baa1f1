/*
 * Finds, decodes, generates and paints bitmaps measured in points. Each factory pairs a QImage
 * with a scale, and a lookup or decode that fails gives the null image instead of an error. Named
 * lookups share one cache guarded by a mutex, while other files and data are decoded on each call.
 * The rendering mode and caps set on a copy take effect in draw, which tints first and then
 * stretches.
 */
#include "platform/ui/Image.h"

#include "BuildPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPainter>

namespace ui {

namespace {
QString& resourceDirectoryOverride() {
    static QString directory;
    return directory;
}

// The bundle's small images (icons, badges), decoded once: a screen of cards asks for the same
// few icons for every card. A file is decoded again when it changes on disk, and large
// pictures are not kept, so the cache never holds more than the bundle's icons.
class NamedImageCache {
public:
    // Measured on the decoded pixels, not the file: 256 by 256 at 4 bytes a pixel is 262144 bytes,
    // and is just kept.
    static constexpr qsizetype largestCachedBytes = 256 * 1024;

    static NamedImageCache& shared() {
        static NamedImageCache cache;
        return cache;
    }

    QImage load(const QFileInfo& file) {
        const QString path = file.filePath();
        // Read before decoding, so a file replaced meanwhile is stored under its old version and
        // decoded again at the next request.
        const Version version{file.lastModified(), file.size()};
        {
            QMutexLocker locker(&mutex_);
            const auto cached = images_.constFind(path);
            if (cached != images_.cend() && cached->version == version)
                return cached->image;
        }
        // Decoded with the lock released, so a slow file does not hold up other lookups. Two
        // threads may decode the same file at once; the later insert replaces the earlier.
        QImage image(path);
        if (!image.isNull() && image.sizeInBytes() <= largestCachedBytes) {
            QMutexLocker locker(&mutex_);
            images_.insert(path, Entry{version, image});
        }
        return image;
    }

private:
    struct Version {
        QDateTime modified;
        qint64 size = 0;
        bool operator==(const Version&) const = default;
    };
    struct Entry {
        Version version;
        QImage image;
    };
    QMutex mutex_;
    QHash<QString, Entry> images_;
};
} // namespace

Image::Image(QImage image, double scale) : image_(std::move(image)), scale_(scale) {
    // size() divides by the scale, so it must not be zero.
    if (scale_ <= 0)
        scale_ = 1.0;
}

QString Image::resourceDirectory() {
    if (!resourceDirectoryOverride().isEmpty())
        return resourceDirectoryOverride();
    const QString fromEnvironment = qEnvironmentVariable("FERROLIN_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString besideExecutable =
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    if (QFileInfo(besideExecutable).isDir())
        return besideExecutable;
    return QString::fromUtf8(buildpaths::resourcesDir);
}

// An empty string drops the override, and the environment, executable and build paths count again.
void Image::setResourceDirectory(const QString& directory) {
    resourceDirectoryOverride() = directory;
}

Image Image::named(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return Image();
    const QDir images(resourceDirectory() + QStringLiteral("/images"));
    struct Variant {
        const char* suffix;
        double scale;
    };
    for (const Variant variant : {Variant{"@2x", 2.0}, Variant{"@3x", 3.0}, Variant{"", 1.0}}) {
        for (const char* extension : {".png", ".jpg"}) {
            const QFileInfo file(
                images.filePath(name + QLatin1String(variant.suffix) + QLatin1String(extension)));
            if (!file.exists())
                continue;
            QImage image = NamedImageCache::shared().load(file);
            if (!image.isNull())
                return Image(std::move(image), variant.scale);
        }
    }
    return Image();
}

Image Image::fromData(const QByteArray& data, double scale) {
    QImage image;
    if (!image.loadFromData(data))
        return Image();
    return Image(std::move(image), scale);
}

Image Image::fromFile(const QString& path) {
    QImage image(path);
    if (image.isNull())
        return Image();
    const QString base = QFileInfo(path).completeBaseName();
    const double scale = base.endsWith(QLatin1String("@3x"))   ? 3.0
                         : base.endsWith(QLatin1String("@2x")) ? 2.0
                                                               : 1.0;
    return Image(std::move(image), scale);
}

Image Image::filled(const Color& color, const QSizeF& size, double scale) {
    // At least one pixel each way, so an empty size still gives a valid image. Pixels are whole:
    // 10.3 points at scale 2 make 21 pixels, and size() then answers 10.5.
    QImage image(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(color.toQColor());
    return Image(std::move(image), scale);
}

Image Image::drawn(const QSizeF& size, const std::function<void(QPainter&)>& draw, double scale) {
    QImage image(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show wherever `draw` paints nothing.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
    }
    return Image(std::move(image), scale);
}

QSizeF Image::size() const {
    if (isNull())
        return QSizeF(0, 0);
    return QSizeF(image_.width() / scale_, image_.height() / scale_);
}

Image Image::withRenderingMode(RenderingMode mode) const {
    Image copy = *this;
    copy.renderingMode_ = mode;
    return copy;
}

Image Image::tinted(const Color& color) const {
    if (isNull())
        return Image();
    QImage shape = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&shape);
    // SourceIn multiplies the colour by the shape's alpha: opaque red over a half-clear pixel
    // comes out half clear.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color.toQColor());
    painter.end();
    Image result(std::move(shape), scale_);
    // Original mode keeps draw from tinting the result again.
    result.renderingMode_ = RenderingMode::Original;
    result.capInsets_ = capInsets_;
    result.stretchable_ = stretchable_;
    return result;
}

Image Image::stretchable(const EdgeInsets& capInsets) const {
    Image copy = *this;
    copy.capInsets_ = capInsets;
    copy.stretchable_ = true;
    return copy;
}

void Image::draw(QPainter& painter, const QRectF& target, const Color* tint) const {
    if (isNull() || target.isEmpty())
        return;
    // Either branch yields a temporary that this reference keeps alive to the end of the function,
    // as `pixels` needs. Copying the image shares its pixel data.
    const Image& source =
        (tint && renderingMode_ == RenderingMode::Template) ? tinted(*tint) : *this;
    const QImage& pixels = source.image_;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const EdgeInsets& caps = capInsets_;
    if (!stretchable_ || caps == EdgeInsets{}) {
        painter.drawImage(target, pixels);
        painter.restore();
        return;
    }
    // Nine parts: corners keep their size, edges stretch along one axis, the middle both.
    const double s = scale_;
    // Source cuts are in points and become pixels below. A 20-point width with side caps of 8 is
    // cut at 0, 8, 12, 20; a target from 0 to 100 is cut at 0, 8, 92, 100, so the middle 4 points
    // stretch over 84.
    const double xs[] = {0, caps.left, size().width() - caps.right, size().width()};
    const double ys[] = {0, caps.top, size().height() - caps.bottom, size().height()};
    const double xt[] = {target.left(), target.left() + caps.left, target.right() - caps.right,
                         target.right()};
    const double yt[] = {target.top(), target.top() + caps.top, target.bottom() - caps.bottom,
                         target.bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF from(xs[column] * s, ys[row] * s, (xs[column + 1] - xs[column]) * s,
                              (ys[row + 1] - ys[row]) * s);
            const QRectF to(xt[column], yt[row], xt[column + 1] - xt[column],
                            yt[row + 1] - yt[row]);
            // Skips the empty parts of zero caps, and a middle whose width turns negative in a
            // target narrower than both caps.
            if (from.width() > 0 && from.height() > 0 && to.width() > 0 && to.height() > 0)
                painter.drawImage(to, pixels, from);
        }
    }
    painter.restore();
}

// Compares the identity of the shared pixels, not their content: copies are equal, but a picture
// decoded twice is not.
bool Image::operator==(const Image& other) const {
    return image_.cacheKey() == other.image_.cacheKey() && scale_ == other.scale_ &&
           renderingMode_ == other.renderingMode_ && capInsets_ == other.capInsets_ &&
           stretchable_ == other.stretchable_;
}

} // namespace ui
