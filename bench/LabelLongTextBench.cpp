// A card's label given a text of 200,000 characters, measured and drawn as a layout pass does:
// with a line limit the label lays out only what its lines could show; without one (the
// reference) it lays out the whole text.
#include "platform/ui/Label.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void layOutLongText(benchmark::State& state, int lines) {
    const QString text = u"Words of a long post, "_qs.repeated(200000 / 22);
    ui::Label label(QRectF(0, 0, 343, 120));
    label.setNumberOfLines(lines);
    QImage canvas(343, 120, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        label.setText(text);
        benchmark::DoNotOptimize(label.sizeThatFits(QSizeF(343, 0)));
        QPainter painter(&canvas);
        label.render(&painter);
    }
}

void LongTextInALabelOfFiveLines(benchmark::State& state) {
    layOutLongText(state, 5);
}
BENCHMARK(LongTextInALabelOfFiveLines)->Unit(benchmark::kMillisecond);

void LongTextInALabelWithoutLineLimit(benchmark::State& state) {
    layOutLongText(state, 0);
}
BENCHMARK(LongTextInALabelWithoutLineLimit)->Unit(benchmark::kMillisecond);

} // namespace
