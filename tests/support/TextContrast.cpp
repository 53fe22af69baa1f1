/*
 * Finds the texts of a screen that stand out too little from what is painted behind them.
 * textsUnderContrast takes one snapshot of the window, collects the visible labels and text fields
 * below the screen, and blends each text's declared colours with the dominant colour of its
 * rectangle in that snapshot. A blended colour is measured only if pixels near it are found there,
 * so the result depends on both the view tree and the image.
 */
#include "tests/support/TextContrast.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace testsupport {

namespace {

// Image pixels per window unit: view positions and sizes are multiplied by it before they index
// the snapshot.
constexpr double scale = 2;

// Turns an sRGB channel from 0 to 1 into linear light, which luminance needs for its weighted sum;
// 0.5 becomes about 0.214.
double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Alpha 1 gives `top` and 0 gives `bottom`; black at 0.5 over white gives mid grey.
QColor over(const QColor& top, double alpha, const QColor& bottom) {
    auto mix = [alpha](double a, double b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(mix(top.redF(), bottom.redF())),
                            float(mix(top.greenF(), bottom.greenF())),
                            float(mix(top.blueF(), bottom.blueF())));
}

/// The view's alpha as painted: its own times its superviews'.
double paintedAlpha(const QWidget* widget) {
    double alpha = 1;
    // Plain widgets between the views have no alpha of this kind and leave the product as it is.
    for (; widget; widget = widget->parentWidget())
        if (const auto* view = qobject_cast<const ui::View*>(widget))
            alpha *= view->alpha();
    return alpha;
}

/// The colour most of `area` is painted in: pixels are counted in buckets of near colours,
/// and the fullest bucket's mean is taken, so that a picture's grain still gives one colour.
QColor dominantColour(const QImage& image, const QRect& area) {
    struct Bucket {
        int count = 0;
        long red = 0, green = 0, blue = 0;
    };
    std::map<int, Bucket> buckets;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            // The key joins the top four bits of each channel: (255, 128, 16) gives 15, 8 and 1,
            // so 3969. Each bucket thus spans 16 levels per channel.
            Bucket& bucket =
                buckets[(qRed(pixel) >> 4) << 8 | (qGreen(pixel) >> 4) << 4 | qBlue(pixel) >> 4];
            ++bucket.count;
            bucket.red += qRed(pixel);
            bucket.green += qGreen(pixel);
            bucket.blue += qBlue(pixel);
        }
    }
    // Needs at least one bucket, so `area` must not be empty; the caller skips empty ones first.
    const Bucket& fullest = std::max_element(buckets.begin(), buckets.end(), [](auto& a, auto& b) {
                                return a.second.count < b.second.count;
                            })->second;
    return QColor(int(fullest.red / fullest.count), int(fullest.green / fullest.count),
                  int(fullest.blue / fullest.count));
}

/// Whether some pixel of `area` is painted in (nearly) `colour`: text that is covered or cut
/// away has none.
bool painted(const QImage& image, const QRect& area, const QColor& colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            // Every channel may differ by up to 24 levels: a wanted 100 accepts 76 to 124.
            if (std::abs(qRed(pixel) - colour.red()) <= 24 &&
                std::abs(qGreen(pixel) - colour.green()) <= 24 &&
                std::abs(qBlue(pixel) - colour.blue()) <= 24)
                return true;
        }
    }
    return false;
}

struct ShownText {
    const ui::View* view;
    QString text;
    std::vector<QColor> colours; // with their own alpha
};

std::vector<ShownText> shownTexts(const ui::View& screen) {
    std::vector<ShownText> texts;
    for (const ui::Label* label : screen.findChildren<ui::Label*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty())
            continue;
        ShownText shown{label, label->text(), {}};
        // Runs of nothing but spaces paint no glyphs, so their colour is left out. A run without
        // its own foreground takes the label's colour.
        for (const ui::AttributedString::Run& run : label->attributedText().runs())
            if (!label->text().mid(run.start, run.length).trimmed().isEmpty())
                shown.colours.push_back(
                    run.attributes.foregroundColor.value_or(label->textColor()).toQColor());
        texts.push_back(shown);
    }
    for (const ui::TextField* field : screen.findChildren<ui::TextField*>()) {
        const QLineEdit* edit = field->lineEdit();
        if (!field->isVisible() || !edit)
            continue;
        // An empty field shows its placeholder, so that text and its palette colour are measured
        // instead.
        if (!field->text().isEmpty())
            texts.push_back({field, field->text(), {field->textColor().toQColor()}});
        else if (!field->placeholder().isEmpty())
            texts.push_back(
                {field, field->placeholder(), {edit->palette().color(QPalette::PlaceholderText)}});
    }
    return texts;
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The lighter luminance goes on top, so the order of the arguments does not matter and the
    // ratio is at least 1; white and black give 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString TextContrast::describe() const {
    return QStringLiteral("\"%1\": %2 on %3, %4:1")
        .arg(text, textColor.name(), background.name(), QString::number(ratio, 'f', 1));
}

std::vector<TextContrast> textsUnderContrast(ui::Window& window, const ui::View& screen,
                                             double minimum) {
    // In this format each pixel is one QRgb, which the casts of the scan lines rely on.
    const QImage image = window.snapshot(scale).convertToFormat(QImage::Format_RGB32);
    std::vector<TextContrast> failures;
    for (const ShownText& shown : shownTexts(screen)) {
        const double alpha = paintedAlpha(shown.view);
        if (alpha < 0.05)
            continue;
        const QPointF origin = shown.view->convertTo(QPointF(0, 0), nullptr);
        // A view at (10, 20) of 100 by 30 covers (20, 40) and 200 by 60 in the image. Clipping to
        // the image keeps the pixel loops inside it.
        const QRect area =
            QRectF(origin * scale, shown.view->size() * scale).toAlignedRect() & image.rect();
        if (area.isEmpty())
            continue;
        const QColor background = dominantColour(image, area);
        std::set<QRgb> measured;
        for (const QColor& colour : shown.colours) {
            // The colour's own alpha multiplies the view's: 0.5 in a view painted at 0.8 is
            // blended at 0.4.
            const QColor drawn = over(colour, colour.alphaF() * alpha, background);
            // Runs that blend to the same colour are measured once per text.
            if (!measured.insert(drawn.rgb()).second || !painted(image, area, drawn))
                continue;
            const double ratio = contrastRatio(drawn, background);
            if (ratio < minimum)
                failures.push_back({shown.text, drawn, background, ratio, shown.view});
        }
    }
    return failures;
}

} // namespace testsupport
