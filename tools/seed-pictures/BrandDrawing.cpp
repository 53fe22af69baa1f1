/*
 * Paints branding pictures and avatars from nothing but a name, keeping no state between calls.
 * For branding, the organisation is first turned into a name and three colours, which are then
 * handed to the painter for the wanted kind. The icon, logo and menu header share one routine for
 * the mark, and the last two share one for the name; both size their shapes from the box they are
 * given, so the same mark fits each picture. Text is drawn with QFont, so a QGuiApplication must
 * exist before any of this is called.
 */
#include "tools/seed-pictures/BrandDrawing.h"

#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace seedpictures {
namespace {

// The backgrounds are made from `deep` and `mid`, while the mark and text use `light`, so `light`
// has to stand out against both. `name` is more than the text drawn: drawMark compares it to
// choose the mark, so a changed spelling in brandOf needs the same change there.
struct Brand {
    QString name;
    QColor deep, mid, light;
};

Brand brandOf(const QString& organisation) {
    if (organisation == QLatin1String("northwind"))
        return {QStringLiteral("Northwind"), QColor(0x0B, 0x25, 0x45), QColor(0x1D, 0x4E, 0x89),
                QColor(0xF5, 0xD8, 0x8E)};
    if (organisation == QLatin1String("harbor"))
        return {QStringLiteral("Harbor Crew"), QColor(0x0B, 0x3C, 0x49), QColor(0x1B, 0x7F, 0x79),
                QColor(0xBD, 0xEB, 0xDD)};
    QString name = organisation;
    // Indexing an empty string is out of range, hence the test. "acme" becomes "Acme" and gets the
    // neutral colours.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return {name, QColor(0x2B, 0x2D, 0x42), QColor(0x5C, 0x5F, 0x8A), QColor(0xED, 0xF2, 0xF4)};
}

QImage transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything with gaps or
    // soft edges is painted on it.
    image.fill(Qt::transparent);
    return image;
}

// Harbor Crew's mark: an anchor, its ring at the top and its arms round the bottom.
void drawAnchor(QPainter& painter, const QColor& colour, const QPointF& centre, double r) {
    QPen line(colour, r * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    // Offsets are fractions of `r`, with y growing downwards, so negative values lie above the
    // centre. The ring spans 0.82 to 0.5 above it, and the shaft starts at 0.5, just where the
    // ring ends.
    painter.drawEllipse(centre + QPointF(0, -r * 0.66), r * 0.16, r * 0.16);
    painter.drawLine(centre + QPointF(0, -r * 0.5), centre + QPointF(0, r * 0.72));
    painter.drawLine(centre + QPointF(-r * 0.36, -r * 0.28), centre + QPointF(r * 0.36, -r * 0.28));
    QPainterPath arms(centre + QPointF(-r * 0.66, r * 0.12));
    // Both curves meet at the bottom with their control points at the same height, 0.74, so the
    // join is level and shows no corner.
    arms.quadTo(centre + QPointF(-r * 0.56, r * 0.74), centre + QPointF(0, r * 0.74));
    arms.quadTo(centre + QPointF(r * 0.56, r * 0.74), centre + QPointF(r * 0.66, r * 0.12));
    painter.drawPath(arms);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Multiplying x by -1 or 1 mirrors one triangle to both ends of the arms. The triangles are
    // filled without an outline, so the pen had to be switched off first.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath fluke(centre + QPointF(side * r * 0.78, r * 0.2));
        fluke.lineTo(centre + QPointF(side * r * 0.56, r * 0.02));
        fluke.lineTo(centre + QPointF(side * r * 0.8, -r * 0.02));
        fluke.closeSubpath();
        painter.drawPath(fluke);
    }
}

// The organisation's mark in `box`: a compass star for Northwind, an anchor for Harbor Crew,
// the initial for others.
void drawMark(QPainter& painter, const Brand& brand, const QRectF& box) {
    const QPointF centre = box.center();
    const double r = box.width() / 2;
    painter.setPen(Qt::NoPen);
    if (brand.name == QLatin1String("Northwind")) {
        painter.setPen(QPen(brand.light, r * 0.06));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r * 0.78, r * 0.78);
        painter.setPen(Qt::NoPen);
        QPainterPath star;
        // Eight points lie 45 degrees apart, starting straight up because y grows downwards. Even
        // points are tips and odd ones the notches between them. With the icon's box of 176, r is
        // 88: the top tip reaches 86 and crosses the circle at 69, the other tips stop at 63,
        // inside it, and the notches lie at 19.
        for (int point = 0; point < 8; ++point) {
            const double angle = -M_PI / 2 + point * M_PI / 4;
            const double reach = point % 2 == 0 ? (point == 0 ? 0.98 : 0.72) : 0.22;
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * r * reach;
            point == 0 ? star.moveTo(at) : star.lineTo(at);
        }
        star.closeSubpath();
        painter.setBrush(brand.light);
        painter.drawPath(star);
        return;
    }
    if (brand.name == QLatin1String("Harbor Crew")) {
        drawAnchor(painter, brand.light, centre, r);
        return;
    }
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(int(r * 1.2));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(brand.light);
    painter.drawText(box, Qt::AlignCenter, brand.name.left(1));
}

// Used both to draw the name and to measure it in menuHeader, so the measured width is the drawn
// one. The size follows the box: a height of 120 gives 48 pixels, and 200 gives 80.
QFont wordmarkFont(double boxHeight) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(int(boxHeight * 0.4));
    font.setWeight(QFont::DemiBold);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    return font;
}

void drawWordmark(QPainter& painter, const Brand& brand, const QRectF& box) {
    painter.setFont(wordmarkFont(box.height()));
    painter.setPen(brand.light);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, brand.name);
}

QImage icon(const Brand& brand) {
    QImage image = transparent(QSize(256, 256));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 256, 256);
    fill.setColorAt(0, brand.mid);
    fill.setColorAt(1, brand.deep);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0, 0, 256, 256), 56, 56);
    // An inset of 40 on each side leaves 176 of the 256 pixels and keeps the mark clear of the
    // rounded corners.
    drawMark(painter, brand, QRectF(40, 40, 176, 176));
    return image;
}

QImage logo(const Brand& brand) {
    QImage image = transparent(QSize(760, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawMark(painter, brand, QRectF(20, 20, 160, 160));
    drawWordmark(painter, brand, QRectF(210, 0, 550, 200));
    return image;
}

QImage wallpaper(const Brand& brand) {
    const QSize size(750, 1334);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient night(0, 0, 0, size.height());
    night.setColorAt(0, brand.deep.darker(140));
    night.setColorAt(0.6, brand.deep);
    night.setColorAt(1, brand.mid);
    // The gradient covers the whole image, which therefore needs no clearing beforehand.
    painter.fillRect(image.rect(), night);
    // Faint rings around the mark's place, and a low range of hills at the bottom.
    painter.setBrush(Qt::NoBrush);
    // The radii run from 110 to 550. Half the width is 375, so the two largest rings are cut off
    // by the sides.
    for (int ring = 1; ring <= 5; ++ring) {
        QColor line = brand.light;
        line.setAlpha(18);
        painter.setPen(QPen(line, 2));
        painter.drawEllipse(QPointF(375, 430), ring * 110.0, ring * 110.0);
    }
    painter.setPen(Qt::NoPen);
    // Later hills start 90 pixels lower, at 1040, 1130 and 1220, and are darker. Each is closed
    // along the bottom edge and covers part of the one before, so the order of drawing is what
    // puts them in front of one another.
    for (int hill = 0; hill < 3; ++hill) {
        QPainterPath range(QPointF(0, size.height()));
        const double base = 1040 + hill * 90;
        range.lineTo(0, base);
        range.cubicTo(QPointF(220, base - 120 + hill * 30), QPointF(480, base + 80),
                      QPointF(750, base - 60));
        range.lineTo(750, size.height());
        range.closeSubpath();
        painter.setBrush(brand.deep.darker(120 + hill * 25));
        painter.drawPath(range);
    }
    return image;
}

// Shrinking by 24 averages neighbouring pixels, and smooth enlarging spreads those averages out
// again: 750 by 1334 passes through 31 by 56. A side under 12 pixels would round to zero and leave
// nothing to enlarge. The black veil then darkens the result by about a quarter.
QImage blurred(const QImage& picture) {
    const QImage small =
        picture.scaled(picture.size() / 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage soft = small.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&soft);
    painter.fillRect(soft.rect(), QColor(0, 0, 0, 60));
    return soft;
}

QImage menuHeader(const Brand& brand) {
    QImage image(QSize(750, 320), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 750, 320);
    fill.setColorAt(0, brand.mid);
    fill.setColorAt(1, brand.deep);
    painter.fillRect(image.rect(), fill);
    // The menu shows the header filled into a box of another shape, cutting off its sides:
    // the mark and the name stay whole in the middle.
    const double mark = 120, gap = 28;
    const double name = QFontMetricsF(wordmarkFont(mark)).horizontalAdvance(brand.name);
    // Mark, gap and name are centred as one group. A name 202 pixels wide makes a group of 350,
    // which starts at 200.
    const double left = (image.width() - (mark + gap + name)) / 2;
    drawMark(painter, brand, QRectF(left, 100, mark, mark));
    // The box is wider than the name needs. As the text is aligned left, the spare width does not
    // move it.
    drawWordmark(painter, brand, QRectF(left + mark + gap, 100, image.width(), mark));
    return image;
}

} // namespace

std::optional<QImage> BrandDrawing::draw(const QString& organisation, const QString& kind) {
    // An unknown organisation still gets a picture, through the fallback colours; only an unknown
    // kind gives none.
    const Brand brand = brandOf(organisation);
    if (kind == QLatin1String("icon"))
        return icon(brand);
    if (kind == QLatin1String("logo"))
        return logo(brand);
    if (kind == QLatin1String("wallpaper"))
        return wallpaper(brand);
    // The wallpaper is drawn afresh here, so a change to it carries over to the blurred form.
    if (kind == QLatin1String("wallpaper-blurred"))
        return blurred(wallpaper(brand));
    if (kind == QLatin1String("menu"))
        return menuHeader(brand);
    return std::nullopt;
}

QImage BrandDrawing::avatar(const QString& name) {
    QString initials;
    // Empty parts are skipped, so doubled hyphens add nothing. All initials are gathered, but only
    // two are drawn: "ana-maria-lee" shows "AM".
    for (const QString& part : name.split(u'-', Qt::SkipEmptyParts))
        initials += part.left(1).toUpper();
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The first byte of the digest picks the hue, so a name keeps its colour from run to run. The
    // cast matters because a signed char could give a negative hue. Byte 128 gives 180, and 255
    // gives 358, within the 0 to 359 that fromHsv accepts.
    const QColor colour = QColor::fromHsv(quint8(digest[0]) * 360 / 256, 120, 170);
    // Square and opaque, as a member's photo is: the app gives it its own shape.
    QImage image = transparent(QSize(160, 160));
    image.fill(colour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(64);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 160, 160), Qt::AlignCenter, initials.left(2));
    return image;
}

} // namespace seedpictures
