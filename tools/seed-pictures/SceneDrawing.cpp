/*
 * Paints a landscape from back to front: sky, stars, sun, clouds, far ranges, then the ground that
 * hides what lies below the horizon. The words in the name choose the ground, while a digest of
 * the name seeds one generator that decides the rest. That generator is passed along through all
 * the steps, so adding, removing or reordering a single random call changes everything drawn after
 * it. Positions are mostly fractions of the image size.
 */
#include "tools/seed-pictures/SceneDrawing.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <random>

namespace seedpictures {
namespace {

enum class Ground { water, town, forest, hills };

// `top` and `horizon` are the ends of the sky's gradient, and `land` is the colour that ranges and
// most grounds are mixed from. `sun` is also the disc in the night sky. `night` chooses stars
// instead of clouds and makes windows brighter.
struct Sky {
    QColor top, horizon, sun, land;
    bool night;
};

// Dawn, day, dusk and night.
const std::array<Sky, 4> skies = {{
    {QColor(0x4A, 0x5D, 0x9C), QColor(0xF6, 0xB0, 0x8C), QColor(0xFF, 0xE2, 0xB0),
     QColor(0x5B, 0x4B, 0x6E), false},
    {QColor(0x3E, 0x8E, 0xD6), QColor(0xC9, 0xE6, 0xF7), QColor(0xFF, 0xF6, 0xD8),
     QColor(0x3F, 0x7A, 0x4F), false},
    {QColor(0x2E, 0x2A, 0x5E), QColor(0xF0, 0x8A, 0x4B), QColor(0xFF, 0xC8, 0x6B),
     QColor(0x3A, 0x2E, 0x4A), false},
    {QColor(0x07, 0x10, 0x2B), QColor(0x1C, 0x3A, 0x6B), QColor(0xF3, 0xF0, 0xE0),
     QColor(0x10, 0x1C, 0x33), true},
}};

// Words are looked for anywhere in the name, in lower case, and the first group that matches wins:
// "harbor-city" is water, though it also names a city, and "workshop" is town through "shop".
// "harbo" covers both spellings of harbour. A name without any of the words gets hills.
Ground groundOf(const QString& name) {
    const auto mentions = [&name](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (name.contains(QLatin1String(word)))
                return true;
        return false;
    };
    if (mentions({"sea", "harbo", "port", "river", "coast", "lake", "ship", "ferry", "boat", "dock",
                  "canal", "water"}))
        return Ground::water;
    if (mentions({"city", "office", "warehouse", "depot", "store", "shop", "factory", "plant",
                  "building", "street", "town", "roof"}))
        return Ground::town;
    if (mentions({"forest", "park", "tree", "garden", "green", "trail", "farm", "orchard"}))
        return Ground::forest;
    return Ground::hills;
}

// Goes from `a` at 0 to `b` at 1, and `t` has to stay in that range. Alpha is not mixed: the
// result is opaque. Mixing with black at 0.2 keeps 80 percent of each channel.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A ridge across the whole width: its height at each step wanders from `base` by `rough`.
QPainterPath ridge(std::mt19937& random, double width, double height, double base, double rough,
                   int steps) {
    std::uniform_real_distribution<double> wander(-rough, rough);
    // The outline starts in the bottom left corner and ends in the bottom right one, so filling it
    // colours everything under the ridge.
    QPainterPath path(QPointF(0, height));
    double level = base + wander(random);
    path.lineTo(0, level);
    for (int step = 1; step <= steps; ++step) {
        const double x = width * step / steps;
        // Each height is measured from `base`, not from the previous height, so the ridge cannot
        // drift up or down across the picture.
        const double next = base + wander(random);
        // The control point lies halfway along the step and between both heights, shifted by up to
        // half of `rough` so that the slopes differ.
        path.quadTo(QPointF(x - width / steps / 2, (level + next) / 2 + wander(random) / 2),
                    QPointF(x, next));
        level = next;
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

QImage SceneDrawing::draw(const QString& name, QSize size) {
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    // The digest spreads similar names far apart, so "lake-1" and "lake-2" do not start from
    // neighbouring seeds.
    std::seed_seq seed(digest.begin(), digest.end());
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const Sky& sky = skies[random() % skies.size()];
    const Ground ground = groundOf(name);
    const double w = size.width(), h = size.height();
    // The horizon lies 50 to 65 percent down, which is 300 to 390 in a picture 600 high.
    const double horizon = h * (0.5 + 0.15 * unit(random));

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QLinearGradient air(0, 0, 0, horizon);
    air.setColorAt(0, sky.top);
    air.setColorAt(1, sky.horizon);
    // The gradient ends at the horizon, but the whole image is filled: below it the last colour
    // continues, so no pixel is left undefined.
    painter.fillRect(QRectF(0, 0, w, h), air);
    if (sky.night) {
        painter.setBrush(QColor(255, 255, 255, 180));
        for (int star = 0; star < 90; ++star)
            painter.drawEllipse(QPointF(unit(random) * w, unit(random) * horizon * 0.9),
                                0.6 + unit(random), 0.6 + unit(random));
    }

    const QPointF sun(w * (0.15 + 0.7 * unit(random)), horizon * (0.3 + 0.45 * unit(random)));
    const double sunRadius = h * (0.06 + 0.05 * unit(random));
    // The glow is four times as wide as the disc and fades to full transparency at its edge, so it
    // shows no rim. It has to be painted before the disc.
    QRadialGradient glow(sun, sunRadius * 4);
    glow.setColorAt(0, QColor(sky.sun.red(), sky.sun.green(), sky.sun.blue(), 150));
    glow.setColorAt(1, QColor(sky.sun.red(), sky.sun.green(), sky.sun.blue(), 0));
    painter.setBrush(glow);
    painter.drawEllipse(sun, sunRadius * 4, sunRadius * 4);
    painter.setBrush(sky.sun);
    painter.drawEllipse(sun, sunRadius, sunRadius);

    if (!sky.night) {
        painter.setBrush(QColor(255, 255, 255, 130));
        for (int cloud = 0; cloud < 3; ++cloud) {
            const QPointF at(unit(random) * w, horizon * (0.1 + 0.4 * unit(random)));
            // The puffs are 4 percent of the width apart but 6 percent in radius, so they overlap
            // into one cloud, denser where they cross. Odd ones sit slightly higher.
            for (int puff = 0; puff < 4; ++puff)
                painter.drawEllipse(at + QPointF(puff * w * 0.04, (puff % 2) * -h * 0.02), w * 0.06,
                                    h * 0.035);
        }
    }

    // Far ranges fade into the sky.
    for (int range = 0; range < 3; ++range) {
        painter.setBrush(mix(sky.horizon, sky.land, 0.3 + 0.25 * range));
        painter.drawPath(ridge(random, w, h, horizon - h * (0.16 - 0.05 * range), h * 0.06, 6));
    }

    switch (ground) {
    case Ground::water: {
        QLinearGradient sea(0, horizon, 0, h);
        sea.setColorAt(0, mix(sky.horizon, sky.top, 0.4));
        sea.setColorAt(1, mix(sky.top, Qt::black, 0.35));
        painter.fillRect(QRectF(0, horizon, w, h - horizon), sea);
        painter.setPen(QPen(QColor(255, 255, 255, 70), 2));
        for (int line = 0; line < 24; ++line) {
            const double y = horizon + (h - horizon) * unit(random);
            const double x = unit(random) * w;
            painter.drawLine(QPointF(x, y), QPointF(x + w * (0.03 + 0.08 * unit(random)), y));
        }
        // The pen drew the glints on the water; left on, it would outline the boat in white.
        painter.setPen(Qt::NoPen);
        painter.setBrush(mix(sky.land, Qt::black, 0.5));
        // The centre stays between 20 and 80 percent of the width. The hull reaches 9 percent to
        // either side, so the boat is never cut off.
        const QPointF boat(w * (0.2 + 0.6 * unit(random)), horizon + (h - horizon) * 0.45);
        QPainterPath hull;
        hull.moveTo(boat + QPointF(-w * 0.09, 0));
        hull.lineTo(boat + QPointF(w * 0.09, 0));
        hull.lineTo(boat + QPointF(w * 0.07, h * 0.04));
        hull.lineTo(boat + QPointF(-w * 0.07, h * 0.04));
        hull.closeSubpath();
        painter.drawPath(hull);
        painter.drawRect(QRectF(boat + QPointF(-w * 0.04, -h * 0.05), QSizeF(w * 0.07, h * 0.05)));
        break;
    }
    case Ground::town: {
        // Brick, stone and glass rather than the land's green.
        const QColor stone = mix(QColor(0x5A, 0x5E, 0x6E), sky.top, 0.25);
        // This fills the ground behind the blocks, which would otherwise show the far ranges
        // through the gaps of 4 pixels between them.
        painter.setBrush(mix(stone, Qt::black, 0.2));
        painter.drawRect(QRectF(0, horizon, w, h - horizon));
        double x = 0;
        // Each block takes 6 to 14 percent of the width, so 8 to 17 of them fill the row, and the
        // last may run over the edge.
        while (x < w) {
            const double width = w * (0.06 + 0.08 * unit(random));
            const double tall = h * (0.12 + 0.3 * unit(random));
            // Roofs end 4 to 34 percent of the height above the horizon. The extra `h` carries
            // each block past the bottom edge.
            const QRectF block(x, horizon + h * 0.08 - tall, width - 4, tall + h);
            painter.setBrush(mix(stone, Qt::black, 0.1 + 0.4 * unit(random)));
            painter.drawRect(block);
            painter.setBrush(QColor(0xFF, 0xD9, 0x80, sky.night ? 230 : 120));
            // Windows have a fixed size and spacing in pixels, so a larger picture has more of
            // them. A random number is used for each place, lit or not, and another image size
            // therefore changes the later blocks as well.
            for (double wy = block.top() + 8; wy < horizon + h * 0.06; wy += 14)
                for (double wx = block.left() + 6; wx < block.right() - 8; wx += 12)
                    if (unit(random) < 0.45)
                        painter.drawRect(QRectF(wx, wy, 5, 7));
            x += width;
        }
        break;
    }
    case Ground::forest: {
        painter.setBrush(mix(sky.land, Qt::black, 0.15));
        painter.drawPath(ridge(random, w, h, horizon + h * 0.05, h * 0.03, 5));
        for (int tree = 0; tree < 40; ++tree) {
            // One number sets place, size and shade together, so nearer trees are lower, taller
            // and darker. With a height of 600 and the horizon at 300, depth 0 gives a tree 60
            // tall standing at 336, and depth 1 one of 168 standing at 636, its foot below the
            // picture.
            const double depth = unit(random);
            const QPointF base(unit(random) * w, horizon + h * 0.06 + depth * (h - horizon));
            const double tall = h * (0.1 + 0.18 * depth);
            painter.setBrush(mix(sky.land, Qt::black, 0.2 + 0.45 * depth));
            QPainterPath pine;
            pine.moveTo(base + QPointF(0, -tall));
            pine.lineTo(base + QPointF(tall * 0.3, 0));
            pine.lineTo(base + QPointF(-tall * 0.3, 0));
            pine.closeSubpath();
            painter.drawPath(pine);
        }
        break;
    }
    case Ground::hills:
        // The bases lie 10, 40 and 70 percent of the way down from the horizon, each hill darker
        // than the one it partly covers. Three steps instead of six make broader slopes than those
        // of the far ranges.
        for (int hill = 0; hill < 3; ++hill) {
            painter.setBrush(mix(sky.land, Qt::black, 0.1 + 0.18 * hill));
            painter.drawPath(
                ridge(random, w, h, horizon + (h - horizon) * (0.1 + 0.3 * hill), h * 0.05, 3));
        }
        break;
    }
    return image;
}

} // namespace seedpictures
